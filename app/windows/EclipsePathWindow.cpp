#include "app/windows/EclipsePathWindow.h"

#include "app/state/text/Localized.h"
#include "app/windows/EclipsePathView.h"
#include "core/places/SharedGazetteer.h"
#include "ui/WindowChrome.h"

#include <QVBoxLayout>
#include <cmath>

EclipsePathWindow::EclipsePathWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), view_(new EclipsePathView), hint_(new QLabel) {
    setAttribute(Qt::WA_DeleteOnClose);
    WindowChrome::setUpSecondaryWindow(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(6);
    layout->addWidget(view_, 1);
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);
    hint_->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(hint_);
    resize(1000, 740);
    view_->onPlacePicked = [this](double latitude, double longitude) {
        pickLocation(latitude, longitude, this, [this](const ManualLocation& location) {
            if (onPlacePicked)
                onPlacePicked(location);
        });
    };
}

void EclipsePathWindow::setContent(const EclipseElements& eclipse,
                                   const std::optional<ManualLocation>& observer,
                                   const QString& locale) {
    view_->setLocale(locale);
    view_->setObserver(observer);
    if (eclipseId_ != eclipse.id) {
        eclipseId_ = eclipse.id;
        view_->setEclipse(eclipse);
    }
    setWindowTitle(localized(QStringLiteral("pathWindow.title"), locale)
                       .arg(QString::fromStdString(eclipse.date)));
    hint_->setText(localized(QStringLiteral("pathWindow.hint"), locale));
}

void EclipsePathWindow::pickLocation(double latitude, double longitude, const QObject* context,
                                     std::function<void(const ManualLocation&)> done) {
    SharedGazetteer::whenReady(context, [=](const SharedGazetteer::Handle& gazetteer) {
        ManualLocation location;
        location.latitude = latitude;
        location.longitude = longitude;
        if (gazetteer) {
            if (const auto place = gazetteer->placeAt({latitude, longitude}); place && place->name)
                location.name = *place->name;
        }
        if (location.name.isEmpty())
            location.name = QStringLiteral("%1°%2, %3°%4")
                                .arg(std::abs(latitude), 0, 'f', 4)
                                .arg(latitude >= 0 ? QLatin1Char('N') : QLatin1Char('S'))
                                .arg(std::abs(longitude), 0, 'f', 4)
                                .arg(longitude >= 0 ? QLatin1Char('E') : QLatin1Char('W'));
        done(location);
    });
}
