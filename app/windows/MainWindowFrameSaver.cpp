#include "app/windows/MainWindowFrameSaver.h"

#include "app/maps/MapWindowFrames.h"
#include "platform/settings/SettingsStore.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

MainWindowFrameSaver::MainWindowFrameSaver(QWidget* window, SettingsStore& store)
    : QObject(window), window_(window), store_(store) {}

void MainWindowFrameSaver::restoreThenTrack() {
    QTimer::singleShot(0, this, [this] {
        if (!window_ || tracking_)
            return;
        if (const auto text = store_.string(QString::fromLatin1(key))) {
            if (const auto frame = RectangleText::parse(*text);
                frame && !frame->isEmpty() && fitsOnScreen(*frame)) {
                window_->setGeometry(frame->toRect());
            }
        }
        tracking_ = true;
        window_->installEventFilter(this);
    });
}

bool MainWindowFrameSaver::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        save();
    return QObject::eventFilter(watched, event);
}

void MainWindowFrameSaver::save() {
    if (!window_ || !window_->isVisible())
        return;
    store_.setString(QString::fromLatin1(key), RectangleText::format(QRectF(window_->geometry())));
}
