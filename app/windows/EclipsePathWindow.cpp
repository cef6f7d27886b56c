#include "app/windows/EclipsePathWindow.h"

#include "app/state/text/Localized.h"
#include "app/windows/EclipsePathView.h"
#include "app/windows/PathExport.h"
#include "core/places/SharedGazetteer.h"
#include "ui/WindowChrome.h"

#include <QMenuBar>
#include <QVBoxLayout>
#include <cmath>

EclipsePathWindow::EclipsePathWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), view_(new EclipsePathView), hint_(new QLabel) {
    setAttribute(Qt::WA_DeleteOnClose);
    WindowChrome::setUpSecondaryWindow(this);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    fileMenu_ = bar->addMenu(QString());
    exportPath_ = fileMenu_->addAction(QString(), this, [this] {
        if (eclipse_)
            PathExport::runPath(this, *eclipse_, view_->path(), locale_);
    });
    exportPath_->setObjectName(QStringLiteral("exportPathAction"));
    exportNearest_ = fileMenu_->addAction(QString(), this, [this] {
        if (eclipse_ && observer_ && view_->nearest())
            PathExport::runNearest(this, *eclipse_, *view_->nearest(), *observer_, locale_);
    });
    exportNearest_->setObjectName(QStringLiteral("exportNearestAction"));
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
                                   const QString& locale, const QTimeZone& zone) {
    locale_ = locale;
    observer_ = observer;
    view_->setLocale(locale);
    view_->setObserver(observer, zone);
    if (!eclipse_ || eclipse_->id != eclipse.id) {
        eclipse_ = eclipse;
        view_->setEclipse(eclipse);
    }
    fileMenu_->setTitle(localized(QStringLiteral("File"), locale));
    exportPath_->setText(localized(QStringLiteral("pathExport.path"), locale));
    exportNearest_->setText(localized(QStringLiteral("pathExport.nearest"), locale));
    // Only where there is a central path and a place to measure from.
    exportNearest_->setEnabled(observer.has_value() && view_->nearest().has_value());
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
