#include "ui/SplashScreen.h"

#include "core/version/AppVersion.h"
#include "core/version/SplashRecord.h"
#include "platform/settings/SettingsStore.h"
#include "ui/UiStrings.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

constexpr int holdMilliseconds = 1200;
constexpr int fadeMilliseconds = 300;
const char* const overlayProperty = "tamberlynSplashOverlay";
const char* const contentProperty = "tamberlynSplashContent";

// Process-wide: whether this version still owes its splash (read once), and whether a window has
// taken it.
std::optional<bool>& dueFlag() {
    static std::optional<bool> due;
    return due;
}
bool claimed = false;

bool isDark(const QWidget* widget) {
    return widget->palette().color(QPalette::Window).lightness() < 128;
}

// Keeps the overlay over the whole window and above everything in it while it shows: across
// resizes, and when the window gains or rearranges children after the overlay was placed (the
// main window re-parents its columns when it first settles into its wide arrangement). Input
// meant for anything else in the window goes nowhere (menus and toolbar included); a key that
// would dismiss the splash does.
class OverlayKeeper : public QObject {
  public:
    OverlayKeeper(QWidget* window, SplashScreenView* overlay)
        : QObject(overlay), window_(window), overlay_(overlay) {
        window->installEventFilter(this);
        qApp->installEventFilter(this);
    }

    void keepOnTop() {
        if (!overlay_ || !window_)
            return;
        overlay_->setGeometry(window_->rect());
        overlay_->raise();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!overlay_ || !window_)
            return false;
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Show:
                keepOnTop();
                break;
            case QEvent::ChildAdded:
            case QEvent::ChildPolished:
            case QEvent::LayoutRequest:
                // The new child is stacked on top once it is set up; go over it then.
                QTimer::singleShot(0, this, [this] { keepOnTop(); });
                break;
            default:
                break;
            }
        }
        return blocksInput(watched, event);
    }

  private:
    bool blocksInput(QObject* watched, QEvent* event) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget == overlay_ || widget->window() != window_)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Claimed here, so no shortcut of the window fires; the key arrives as a key press.
            event->accept();
            return true;
        case QEvent::KeyPress:
            QCoreApplication::sendEvent(overlay_, event);
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }

    QPointer<QWidget> window_;
    QPointer<SplashScreenView> overlay_;
};

void hide(SplashScreenView* view) {
    if (!view || view->property("hiding").toBool())
        return;
    view->setProperty("hiding", true);
    // The window is free again as soon as the fade begins.
    delete view->findChild<OverlayKeeper*>();
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(1);
    view->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setDuration(fadeMilliseconds);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    QObject::connect(fade, &QPropertyAnimation::finished, view, [view] {
        if (QObject* content = view->property(contentProperty).value<QObject*>())
            content->setProperty(overlayProperty, QVariant());
        view->deleteLater();
    });
    fade->start();
}

} // namespace

SplashScreenView::SplashScreenView(const QString& appName, const std::optional<QString>& locale,
                                   QWidget* parent)
    : QWidget(parent), appName_(appName), versionLine_(AppVersion::display(locale)),
      byline_(uiText(QStringLiteral("splash.byline"), locale)) {
    setObjectName(QStringLiteral("splashScreen"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(appName_ + QStringLiteral(", ") + versionLine_ + QStringLiteral(", ") +
                      byline_);
}

double SplashScreenView::scaleFor(const QSizeF& size) {
    return std::max(0.0, std::min({size.width() / 360.0, size.height() / 340.0, 1.0}));
}

void SplashScreenView::paintEvent(QPaintEvent*) {
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = isDark(this);
    painter.fillRect(rect(), dark ? QColor(0x15, 0x17, 0x1c) : QColor(0xf7, 0xf3, 0xea));
    const double scale = scaleFor(size());
    const QColor nameColor = dark ? QColor(0xf4, 0xf1, 0xea) : QColor(0x1f, 0x2a, 0x44);
    const QColor secondary = dark ? QColor(0xb0, 0xb4, 0xbd) : QColor(0x55, 0x59, 0x63);

    auto fontOf = [&](double points, int weight) {
        QFont font = this->font();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * scale))));
        font.setWeight(static_cast<QFont::Weight>(weight));
        return font;
    };
    const QFont nameFont = fontOf(24, QFont::Bold);
    const QFont versionFont = fontOf(13, QFont::Normal);
    const QFont bylineFont = fontOf(15, QFont::DemiBold);
    const double logo = 200 * scale;
    const double total = logo + 24 * scale + QFontMetricsF(nameFont).height() + 6 * scale +
                         QFontMetricsF(versionFont).height() + 6 * scale +
                         QFontMetricsF(bylineFont).height();
    double y = (height() - total) / 2;
    QIcon(QStringLiteral(":/ui/icons/TamberlynLogo.svg"))
        .paint(&painter, QRectF((width() - logo) / 2, y, logo, logo).toRect());
    y += logo + 24 * scale;
    auto line = [&](const QString& text, const QFont& font, const QColor& color) {
        painter.setFont(font);
        painter.setPen(color);
        const double h = QFontMetricsF(font).height();
        painter.drawText(QRectF(0, y, width(), h), Qt::AlignHCenter | Qt::AlignTop, text);
        y += h;
    };
    line(appName_, nameFont, nameColor);
    y += 6 * scale;
    line(versionLine_, versionFont, secondary);
    y += 6 * scale;
    line(byline_, bylineFont, secondary);
}

void SplashScreenView::mousePressEvent(QMouseEvent*) {
    emit clicked();
}

void SplashScreenView::keyPressEvent(QKeyEvent* event) {
    // The accessibility default action and the keyboard dismiss it like a click; no other key
    // reaches the window beneath.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        emit clicked();
    event->accept();
}

bool SplashScreenView::focusNextPrevChild(bool) {
    // Tab stays on the splash while it covers the window.
    return true;
}

namespace SplashScreen {

SplashScreenView* apply(QWidget* content, const QString& appName,
                        const std::optional<QString>& locale) {
    SettingsStore& store = SettingsStore::standard();
    if (!dueFlag())
        dueFlag() = SplashRecord::isDue(SplashRecord::currentVersion(), store);
    if (!*dueFlag() || claimed)
        return nullptr;
    claimed = true;
    // Recorded when it appears: quitting while it shows still counts as shown.
    SplashRecord::markShown(SplashRecord::currentVersion(), store);

    QWidget* window = content->window();
    auto* view = new SplashScreenView(appName, locale, window);
    view->setProperty(contentProperty, QVariant::fromValue(static_cast<QObject*>(content)));
    auto* keeper = new OverlayKeeper(window, view);
    keeper->keepOnTop();
    content->setProperty(overlayProperty, QVariant::fromValue(static_cast<QObject*>(view)));
    QObject::connect(view, &SplashScreenView::clicked, view, [view] { hide(view); });
    // The 1.2 seconds count from the moment the splash is on screen, not from its creation: the
    // window may take a while to appear.
    QObject::connect(view, &SplashScreenView::firstPainted, view, [view] {
        QTimer::singleShot(holdMilliseconds, view, [view] { hide(view); });
    });
    view->show();
    view->setFocus(Qt::OtherFocusReason);
    return view;
}

bool isShowing(const QWidget* content) {
    const QVariant overlay = content->property(overlayProperty);
    return overlay.isValid() && overlay.value<QObject*>() != nullptr;
}

void resetForTesting() {
    dueFlag().reset();
    claimed = false;
}

} // namespace SplashScreen
