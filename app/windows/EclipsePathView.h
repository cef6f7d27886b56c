#pragma once

#include "app/eclipse/path/EclipsePath.h"
#include "app/eclipse/path/NearestCentralPath.h"
#include "app/location/ManualLocation.h"
#include "app/pathmap/MercatorView.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QTimeZone>
#include <QWidget>
#include <functional>
#include <optional>

// The eclipse's path drawn over the offline base map: land, coasts and borders, a graticule
// when zoomed in, the partial limits and magnitude contours (where the Sun is up at the
// maximum), the shaded central path with its limits, the centre line with time marks in the
// place's time zone, the greatest eclipse, the observer and the nearest point of the central
// path, and place names; a legend and a scale bar. Mercator projection, one copy of the world.
// The wheel zooms about the pointer, dragging pans, a double-click picks a place. From the
// keyboard: arrows pan, + and − zoom, 0 shows the whole Earth, Enter picks the place at the
// centre.
//
// It opens on the part of the path nearest the observer (the whole path when the observer is
// far from it), and comes back to where it was left for each eclipse while the program runs.
//
// Everything but the overlay (title, legend, scale bar) is drawn into a cached image, labels
// placed and place names looked up included; a pan only moves that image and the cache is
// redrawn when the view settles.
class EclipsePathView : public QWidget {
    Q_OBJECT
  public:
    explicit EclipsePathView(QWidget* parent = nullptr);

    // A new eclipse: the view it was left at, else the opening view.
    void setEclipse(const EclipseElements& eclipse);
    // The observer and the time zone of the time marks (UTC without an observer).
    void setObserver(const std::optional<ManualLocation>& observer,
                     const QTimeZone& zone = QTimeZone::utc());
    void setLocale(const QString& locale);

    // The view: centre in degrees and pixels per degree of longitude.
    void setView(double longitude, double latitude, double pixelsPerDegree);
    void showWholeEarth();
    // Framed on the part of the path nearest the observer, with the observer and the nearest
    // point of the central path in view; the whole path when there is no observer, no central
    // path or the observer is far from it.
    void showOpeningView();
    void showObserverCloseUp(); // ~600 km across, around the observer and the nearest path
    double pixelsPerDegree() const { return scale_ * MercatorView::degree; }
    QPointF centre() const;

    // (longitude, latitude) under a point of the widget.
    QPointF placeAt(const QPointF& point) const;
    QPointF pointOf(double longitude, double latitude) const;

    // What is drawn, in words (the accessible description).
    QString description() const;
    QString accessibleTitle() const;
    const std::optional<NearestCentralPath>& nearest() const { return nearest_; }
    const EclipsePath& path() const { return path_; }

    // The labels drawn in the cached layer, as placed for the current view.
    struct DrawnLabel {
        QRectF box;
        QString text;
        QString toolTip; // UTC for a time mark
    };
    const std::vector<DrawnLabel>& drawnLabels() const { return labels_; }

    // A place picked by double-click or Enter.
    std::function<void(double latitude, double longitude)> onPlacePicked;

  protected:
    bool event(QEvent* event) override;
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
    // The cached layers for the current view (public for the benchmarks and tests).
    void renderLayers();

  private:
    MercatorView mercator() const;
    double smallestScale() const;
    void fit(double west, double south, double east, double north);
    void zoomBy(double factor, const QPointF& about);
    void panBy(const QPointF& pixels);
    void viewChanged();
    void updateNearest();
    bool dark() const;
    QString timeMarkText(Instant instant) const;
    void drawOverlay(QPainter& painter);

    std::optional<EclipseElements> eclipse_;
    EclipsePath path_;
    std::vector<PathLine> outline_;
    std::optional<ManualLocation> observer_;
    QTimeZone zone_ = QTimeZone::utc();
    std::optional<NearestCentralPath> nearest_;
    QString locale_ = QStringLiteral("en");

    // Mercator centre (radians) and pixels a radian.
    double centreX_ = 0;
    double centreY_ = 0;
    double scale_ = 1;

    QImage layers_;
    double layersX_ = 0, layersY_ = 0, layersScale_ = 0;
    QSize layersSize_;
    bool layersDark_ = false;
    std::vector<DrawnLabel> labels_;
    std::optional<QPointF> dragFrom_;
    bool openingPending_ = false;
};
