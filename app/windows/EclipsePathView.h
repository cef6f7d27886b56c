#pragma once

#include "app/eclipse/path/EclipsePath.h"
#include "app/eclipse/path/NearestCentralPath.h"
#include "app/location/ManualLocation.h"

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

// The eclipse's path drawn over the offline base map: land, coasts and borders, the partial
// limits and magnitude contours, the shaded central path with its limits, the centre line with
// time marks, the greatest eclipse, the observer and the nearest point of the central path.
// Mercator projection; the wheel zooms about the pointer, dragging pans, a double-click picks a
// place. From the keyboard: arrows pan, + and − zoom, 0 shows the whole Earth, Enter picks the
// place at the centre.
//
// Everything but the moving parts is drawn into a cached image; a pan only moves that image and
// the cache is redrawn when the view settles.
class EclipsePathView : public QWidget {
    Q_OBJECT
  public:
    explicit EclipsePathView(QWidget* parent = nullptr);

    // A new eclipse (the view then centres on its greatest eclipse), the observer, the language.
    void setEclipse(const EclipseElements& eclipse);
    void setObserver(const std::optional<ManualLocation>& observer);
    void setLocale(const QString& locale);

    // The view: centre in degrees and pixels per degree of longitude.
    void setView(double longitude, double latitude, double pixelsPerDegree);
    void showWholeEarth();
    void showObserverCloseUp(); // ~600 km across, around the observer and the nearest path
    double pixelsPerDegree() const { return scale_ * degree; }
    QPointF centre() const;

    // (longitude, latitude) under a point of the widget.
    QPointF placeAt(const QPointF& point) const;
    QPointF pointOf(double longitude, double latitude) const;

    // What is drawn, in words (the accessible description).
    QString description() const;
    QString accessibleTitle() const;
    const std::optional<NearestCentralPath>& nearest() const { return nearest_; }
    const EclipsePath& path() const { return path_; }

    // A place picked by double-click or Enter.
    std::function<void(double latitude, double longitude)> onPlacePicked;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  public:
    // The cached layers for the current view (public for the benchmarks).
    void renderLayers();

  private:
    static constexpr double degree = 0.017453292519943295;
    void zoomBy(double factor, const QPointF& about);
    void panBy(const QPointF& pixels);
    void viewChanged();
    void updateNearest();
    bool dark() const;
    void drawOverlay(QPainter& painter);

    std::optional<EclipseElements> eclipse_;
    EclipsePath path_;
    std::optional<ManualLocation> observer_;
    std::optional<NearestCentralPath> nearest_;
    QString locale_ = QStringLiteral("en");

    // Mercator: x = longitude, y = ln tan(π/4 + φ/2), both in radians; scale_ pixels a radian.
    double centreX_ = 0;
    double centreY_ = 0;
    double scale_ = 1;

    QImage layers_;
    double layersX_ = 0, layersY_ = 0, layersScale_ = 0;
    QSize layersSize_;
    bool layersDark_ = false;
    std::optional<QPointF> dragFrom_;
};
