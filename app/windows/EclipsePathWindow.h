#pragma once

#include "app/eclipse/solver/EclipseElements.h"
#include "app/location/ManualLocation.h"

#include <QLabel>
#include <QTimeZone>
#include <QWidget>
#include <functional>
#include <optional>

class EclipsePathView;
class QAction;
class QMenu;

// The window that shows an eclipse's path on the offline map, with a line of help under it and
// a File menu that exports the path (GeoJSON, KML) and the nearest totality (GPX).
// A place picked on the map comes back through onPlacePicked as a location named after the
// gazetteer's locality within 50 km, else by its coordinates.
class EclipsePathWindow : public QWidget {
    Q_OBJECT
  public:
    explicit EclipsePathWindow(QWidget* parent = nullptr);

    // `zone` is the observer's time zone, for the time marks.
    void setContent(const EclipseElements& eclipse, const std::optional<ManualLocation>& observer,
                    const QString& locale, const QTimeZone& zone = QTimeZone::utc());
    EclipsePathView* view() const { return view_; }
    QAction* exportPathAction() const { return exportPath_; }
    QAction* exportNearestAction() const { return exportNearest_; }

    std::function<void(const ManualLocation&)> onPlacePicked;

    // The location for a picked place: the gazetteer's locality within 50 km, else coordinates.
    // `done` runs once the gazetteer is read (later, on this thread), unless `context` is gone.
    static void pickLocation(double latitude, double longitude, const QObject* context,
                             std::function<void(const ManualLocation&)> done);

  private:
    EclipsePathView* view_;
    QLabel* hint_;
    QMenu* fileMenu_;
    QAction* exportPath_;
    QAction* exportNearest_;
    std::optional<EclipseElements> eclipse_;
    std::optional<ManualLocation> observer_;
    QString locale_;
};
