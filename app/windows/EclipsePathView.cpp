/*
 * Draws one eclipse's path on a Mercator map that mouse, wheel and keyboard can move. The view is
 * three numbers: a centre in radians on the Mercator plane, y growing northward, and a scale in
 * pixels a radian. Setters and input handlers change them and ask for a repaint. The costly layers
 * and their placed labels are rendered into an image, along with a record of the view they were
 * made for; paintEvent compares that record with the current view and either renders again or
 * shifts the image. Title, legend and scale bar are painted on top each time. Views are remembered
 * by eclipse id, so setEclipse can restore them.
 */
#include "app/windows/EclipsePathView.h"

#include "app/eclipse/path/GeoMath.h"
#include "app/eclipse/path/PathOutline.h"
#include "app/pathmap/Graticule.h"
#include "app/pathmap/LabelPlacement.h"
#include "app/pathmap/MagnitudeContours.h"
#include "app/pathmap/OpeningView.h"
#include "app/state/text/Localized.h"
#include "app/timing/TimeTexts.h"
#include "app/windows/PathLegend.h"
#include "app/windows/PathMapLayers.h"
#include "app/windows/PathMapStyle.h"
#include "app/windows/PathPlaceNames.h"
#include "app/windows/SummaryModel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double pi = MercatorView::pi;
constexpr double degree = MercatorView::degree;
constexpr double earthRadiusKm = 6371.0;
constexpr double largestScale = 3.0e6; // pixels a radian: a few kilometres across the window

using PathLegend::Symbol;

// Where each eclipse's map was left, while the program runs.
struct SavedView {
    // Same units as the view's own centre and scale. The window size is not kept, so a restored
    // scale has to be checked against the width the window has now.
    double centreX = 0, centreY = 0, scale = 0;
};
// One map shared by every view in the program, keyed by eclipse id and created at first use.
std::map<std::string, SavedView>& savedViews() {
    static std::map<std::string, SavedView> views;
    return views;
}

// The sign goes into the hemisphere letter, so -33.86 and 151.21 read "33.9°S 151.2°E" where the
// locale's letters are S and E. Zero counts as north and east.
QString coordinateText(double latitude, double longitude, const QString& locale) {
    const auto hemisphere = [&](const char* key) {
        return localized(QStringLiteral("compass.") + QLatin1String(key), locale);
    };
    return QStringLiteral("%1°%2 %3°%4")
        .arg(std::fabs(latitude), 0, 'f', 1)
        .arg(hemisphere(latitude >= 0 ? "N" : "S"))
        .arg(std::fabs(longitude), 0, 'f', 1)
        .arg(hemisphere(longitude >= 0 ? "E" : "W"));
}

// Rounds to the nearest millisecond, but the format then drops the fields it does not name:
// 18:17:59.9 shown as HH:mm is 18:17. Letters in single quotes in the format are printed as they
// stand.
QString utcTime(Instant instant, const char* format) {
    return QDateTime::fromMSecsSinceEpoch(std::llround(secondsSince1970(instant) * 1000),
                                          QTimeZone::utc())
        .toString(QString::fromLatin1(format));
}

// Rounding to whole seconds comes before the split, so 119.6 gives "2m 00s" and never "1m 60s".
QString minutesSeconds(double seconds) {
    const long long whole = std::llround(seconds);
    return QString::asprintf("%lldm %02llds", whole / 60, whole % 60);
}

// The round length of a scale bar about 100 pixels long, km.
double scaleBarKm(double kmPerPixel) {
    double best = 1;
    for (const double km :
         {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0}) {
        // The list ascends, so the last length of at most 130 pixels wins. At 3 km a pixel, 200 km
        // is 67 pixels and 500 km would be 167, so the bar shows 200 km. If even 1 km is wider
        // than 130 pixels, 1 km is still used.
        if (km / kmPerPixel <= 130)
            best = km;
    }
    return best;
}

// Presents the map to assistive technology as a graphic. Name and description are built by the
// view at each request, so nothing is cached here; other texts fall back to the plain widget's.
class EclipsePathAccessible : public QAccessibleWidget {
  public:
    explicit EclipsePathAccessible(EclipsePathView* view)
        : QAccessibleWidget(view, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        auto* view = static_cast<EclipsePathView*>(widget());
        if (t == QAccessible::Name)
            return view->accessibleTitle();
        if (t == QAccessible::Description)
            return view->description();
        return QAccessibleWidget::text(t);
    }
};

// Qt calls this with a meta-object class name, so the text compared here has to follow the class
// if it is renamed. A null result leaves the object to Qt's other factories.
QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("EclipsePathView") && object && object->isWidgetType())
        return new EclipsePathAccessible(static_cast<EclipsePathView*>(object));
    return nullptr;
}

} // namespace

EclipsePathView::EclipsePathView(QWidget* parent) : QWidget(parent) {
    // The initialiser of a static runs once, so the factory is installed a single time however
    // many views are created.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 240);
    // Without tracking, move events arrive only while a button is held, which is all that dragging
    // needs.
    setMouseTracking(false);
    // Qt then does not clear the background before painting, so paintEvent has to cover every
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EclipsePathView::setEclipse(const EclipseElements& eclipse) {
    // The order matters: the outline and the nearest point are worked out from path_, the opening
    // view uses the nearest point, and viewChanged stores the view under the id of eclipse_.
    eclipse_ = eclipse;
    path_ = computeEclipsePath(eclipse);
    outline_ = centralPathOutline(path_);
    updateNearest();
    const auto saved = savedViews().find(eclipse.id);
    if (saved != savedViews().end()) {
        centreX_ = saved->second.centreX;
        centreY_ = saved->second.centreY;
        // The view may have been saved in a narrower window, where the whole world needed fewer
        // pixels a radian.
        scale_ = std::max(saved->second.scale, smallestScale());
        viewChanged();
    } else {
        showOpeningView();
        // Set after the call, because showOpeningView ends in setView, which clears the flag.
        openingPending_ = true;
    }
}

void EclipsePathView::setObserver(const std::optional<ManualLocation>& observer,
                                  const QTimeZone& zone) {
    observer_ = observer;
    // An invalid zone would leave the time marks without a usable local time, so UTC takes its
    // place.
    zone_ = zone.isValid() ? zone : QTimeZone::utc();
    updateNearest();
    viewChanged();
}

void EclipsePathView::setLocale(const QString& locale) {
    locale_ = locale;
    viewChanged();
}

void EclipsePathView::updateNearest() {
    // Cleared first, so that without an eclipse or an observer no result from an earlier pair
    // remains. The search is handed path_, which must already belong to eclipse_.
    nearest_.reset();
    if (eclipse_ && observer_)
        nearest_ = findNearestCentralPath(*eclipse_, observer_->latitude, observer_->longitude,
                                          observer_->elevationMeters, &path_);
}

MercatorView EclipsePathView::mercator() const {
    return {centreX_, centreY_, scale_, double(width()), double(height())};
}

// The whole world exactly fills the width: one copy of it, never two side by side.
double EclipsePathView::smallestScale() const {
    // A window 1000 pixels wide gives about 159 pixels a radian. The floor of one pixel keeps the
    // scale above zero for a widget with no width, since other methods divide by it.
    return std::max(width(), 1) / (2 * pi);
}

// Takes degrees and stores radians: 10 pixels a degree becomes about 573 pixels a radian.
// Out-of-range input is brought into range rather than refused: the scale is clamped, the
// longitude wrapped, and the projected y held within the square world, which also catches
// latitudes close to a pole.
void EclipsePathView::setView(double longitude, double latitude, double pixelsPerDegree) {
    // A view set explicitly ends the reframing on resize. Callers that want it to go on must set
    // the flag again afterwards.
    openingPending_ = false;
    scale_ = std::clamp(pixelsPerDegree / degree, smallestScale(), largestScale);
    centreX_ = GeoMath::wrapLongitude(longitude) * degree;
    centreY_ = std::clamp(MercatorView::mercatorY(latitude), -pi, pi);
    viewChanged();
}

void EclipsePathView::showWholeEarth() {
    const QPointF c = centre();
    // A scale of 0 is raised by setView to the smallest allowed, which is the whole world across
    // the width. The longitude stays; the latitude moves halfway to the greatest eclipse, so 60°
    // north centres the map on 30°.
    setView(c.x(), path_.greatestEclipse ? path_.greatestEclipse->latitude * 0.5 : 0, 0);
}

// The view that holds the box (degrees; east may run past 180) with a margin.
void EclipsePathView::fit(double west, double south, double east, double north) {
    south = std::max(south, -MercatorView::latitudeLimit);
    north = std::min(north, MercatorView::latitudeLimit);
    // The lower bounds on both spans keep a box with no width or height from dividing by zero. The
    // very large scale that results is cut back in setView.
    const double spanX = std::max((east - west) * degree, 1e-6);
    const double top = MercatorView::mercatorY(north);
    const double bottom = MercatorView::mercatorY(south);
    const double spanY = std::max(top - bottom, 1e-6);
    // The smaller scale lets both spans fit, and 0.85 leaves 7.5% free at either end of the
    // tighter one. A box 60° wide, about 1.047 radians, in 1000 pixels gives 955, then 812 pixels
    // a radian, if the height allows it.
    const double scale = 0.85 * std::min(width() / spanX, height() / spanY);
    // The middle is taken in projected y, as Mercator stretches towards the poles. Between 0° and
    // 60° it lies near 35°, not 30°; averaging the latitudes would put the box off centre.
    const double centreY = (top + bottom) / 2;
    setView((west + east) / 2, MercatorView::latitudeOf(centreY), scale * degree);
}

void EclipsePathView::showOpeningView() {
    std::optional<GeoMath::LatLon> observer;
    if (observer_)
        observer = GeoMath::LatLon{observer_->latitude, observer_->longitude};
    // Without a box to frame, the whole Earth is shown. Both ways go through setView, so the view
    // is stored and the pending flag cleared.
    if (const auto box = OpeningView::box(path_, observer, nearest_))
        fit(box->west, box->south, box->east, box->north);
    else
        showWholeEarth();
}

// Centres on the observer, or midway to the nearest point inside the central path when the
// observer is outside it. Does nothing without an observer.
void EclipsePathView::showObserverCloseUp() {
    if (!observer_)
        return;
    double latitude = observer_->latitude;
    double longitude = observer_->longitude;
    double spanKm = 600;
    if (nearest_ && !nearest_->inside) {
        const auto& n = nearest_->nearestInside;
        latitude = (latitude + n.latitude) / 2;
        // The wrapped difference goes the short way across the date line. From 170 to -170 the
        // difference of -340 wraps to 20, and half of it gives a middle of 180; a plain average
        // would give 0, on the far side of the world.
        longitude = longitude + GeoMath::wrapLongitude(n.longitude - longitude) / 2;
        // Both points lie half the distance from the middle, well inside a width of 2.2 distances.
        // At 1000 km the view spans 2200 km; below about 273 km the 600 km minimum holds.
        spanKm = std::max(spanKm, n.distanceKm * 2.2);
    }
    // A degree of longitude shrinks with the cosine of the latitude, so the same distance takes
    // more radians further from the equator: 600 km is 0.094 radians at 0° and 0.188 at 60°.
    const double radians = spanKm / earthRadiusKm / std::cos(latitude * degree);
    setView(longitude, latitude, width() / radians * degree);
}

// Longitude is x and latitude is y, in degrees. onPlacePicked takes them the other way round,
// latitude first.
QPointF EclipsePathView::centre() const {
    return {centreX_ / degree, MercatorView::latitudeOf(centreY_)};
}

QPointF EclipsePathView::placeAt(const QPointF& point) const {
    // The window can reach past 180°, so the longitude is wrapped before it is handed out.
    const MercatorView view = mercator();
    return {GeoMath::wrapLongitude(view.longitudeAt(point.x())), view.latitudeAt(point.y())};
}

QPointF EclipsePathView::pointOf(double longitude, double latitude) const {
    // The added shift picks the turn of the world on which the point is shown. Without it a place
    // just across the date line could land a whole world's width away.
    const MercatorView view = mercator();
    const double x = view.x(longitude);
    return {x + view.nearestTurn(x), view.y(latitude)};
}

// Stores the view under the eclipse's id at each change, so setEclipse finds the latest one;
// without an eclipse there is no key to store it under. update() only queues a paint, so several
// changes in a row can share one.
void EclipsePathView::viewChanged() {
    if (eclipse_)
        savedViews()[eclipse_->id] = {centreX_, centreY_, scale_};
    update();
}

// Judged from the window colour, whose lightness runs from 0 to 255, so a custom palette counts as
// well.
bool EclipsePathView::dark() const {
    return palette().color(QPalette::Window).lightness() < 128;
}

// The marks show the time of the observing place, while their tool tips give UTC.
QString EclipsePathView::timeMarkText(Instant instant) const {
    return shortTimeText(instant, zone_);
}

// Draws from the bottom up: base map, graticule, contours, curves, symbols, then texts. Label
// candidates are gathered along the way and placed together at the end, since a position can be
// settled only when all the competitors are known.
void EclipsePathView::renderLayers() {
    const bool isDark = dark();
    const MercatorView view = mercator();
    layers_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    const PathMapStyle style = PathMapStyle::of(isDark, eclipse_ && eclipse_->type == "Annular");
    layers_.fill(style.sea);
    // Records the view the image is made for. paintEvent compares these values with the current
    // ones, and the tool tips use them to find a label in a shifted image.
    layersX_ = centreX_;
    layersY_ = centreY_;
    layersScale_ = scale_;
    layersSize_ = size();
    layersDark_ = isDark;
    labels_.clear();

    QPainter painter(&layers_);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const QRectF visible(-2, -2, w + 4, h + 4);
    const QList<double> shifts = PathMapLayers::worldShifts(view);
    PathMapLayers::drawBaseMap(painter, view, shifts, style);

    std::vector<LabelPlacement::Label> candidates;
    std::vector<DrawnLabel> texts; // parallel to candidates
    QFont labelFont = painter.font();
    labelFont.setPixelSize(11);
    // Adds a candidate to both lists and returns its index. The lower the priority number, the
    // more important the label. Without places of its own it may go around its symbol, 3 pixels
    // clear of it; a caller that gives places limits it to those.
    const auto addLabel = [&](int priority, const QString& text, const QString& toolTip,
                              const QPointF& at, Symbol symbol, bool bold,
                              std::vector<LabelPlacement::Box> places = {}) {
        QFont font = labelFont;
        font.setBold(bold);
        const QFontMetricsF metrics(font);
        // The 4 extra pixels are 2 on each side of the text; the drawing loop starts the text 2
        // pixels in to match.
        const double textWidth = metrics.horizontalAdvance(text) + 4;
        const double textHeight = metrics.height();
        const double radius = PathLegend::symbolRadius(symbol);
        LabelPlacement::Label label;
        label.priority = priority;
        label.places = places.empty() ? LabelPlacement::around(at.x(), at.y(), textWidth,
                                                               textHeight, radius + 3)
                                      : std::move(places);
        // A symbol with a size also claims its own square, to keep texts off it.
        if (radius > 0)
            label.symbols.push_back({at.x() - radius, at.y() - radius, 2 * radius, 2 * radius});
        candidates.push_back(std::move(label));
        texts.push_back({QRectF(), text, toolTip});
        return candidates.size() - 1;
    };

    // The graticule, when zoomed in.
    const double spacing = Graticule::spacingDegrees(w / scale_ / degree);
    std::vector<std::pair<QPointF, QString>> graticuleLabels;
    if (spacing > 0) {
        painter.setPen(QPen(style.graticule, 0.8));
        // These longitudes are not wrapped, so a view across the date line runs on, say from 170
        // to 190, and the lines between them come in one unbroken range.
        const double west = view.longitudeAt(0);
        const double east = view.longitudeAt(w);
        // The window can show more than the map's latitude range, so the meridians are cut at the
        // limit.
        const double north = std::min(view.latitudeAt(0), MercatorView::latitudeLimit);
        const double south = std::max(view.latitudeAt(h), -MercatorView::latitudeLimit);
        const auto hemisphere = [&](char letter) {
            return letter ? localized(QStringLiteral("compass.") + QLatin1Char(letter), locale_)
                          : QString();
        };
        for (const double lon : Graticule::lines(west, east, spacing)) {
            const double x = view.x(lon);
            painter.drawLine(QPointF(x, view.y(north)), QPointF(x, view.y(south)));
            const auto label = Graticule::longitudeLabel(lon);
            graticuleLabels.push_back(
                {QPointF(x + 2, h - 4),
                 QStringLiteral("%1°%2").arg(label.degrees).arg(hemisphere(label.hemisphere))});
        }
        for (const double lat : Graticule::lines(south, north, spacing)) {
            const double y = view.y(lat);
            painter.drawLine(QPointF(0, y), QPointF(w, y));
            const auto label = Graticule::latitudeLabel(lat);
            graticuleLabels.push_back(
                {QPointF(2, y - 2),
                 QStringLiteral("%1°%2").arg(label.degrees).arg(hemisphere(label.hemisphere))});
        }
    }

    if (eclipse_) {
        // Magnitude contours where the Sun is up at the maximum, from the solver on a grid.
        const MagnitudeContours::Grid grid = MagnitudeContours::solve(*eclipse_, view, 6);
        painter.setPen(QPen(style.contour, 0.9, Qt::DashLine));
        for (const double level : {0.2, 0.4, 0.6, 0.8}) {
            const auto segments = MagnitudeContours::segments(grid, level);
            // The segments are already in window pixels, as the grid was solved for this view, and
            // go to the painter in one call for each level.
            QList<QLineF> lines;
            lines.reserve(qsizetype(segments.size()));
            for (const auto& segment : segments)
                lines.append(QLineF(segment.x1, segment.y1, segment.x2, segment.y2));
            painter.drawLines(lines);
            const QString text = QString::number(level, 'f', 1);
            const QFontMetricsF metrics(labelFont);
            const double tw = metrics.horizontalAdvance(text) + 4;
            const double th = metrics.height();
            // Each value gets a single box centred on its contour, because beside the line it
            // would no longer show which one it belongs to.
            for (const auto& spot : MagnitudeContours::labelSpots(segments, w, h, 260))
                addLabel(4, text, QString(), QPointF(spot.x, spot.y), Symbol::contour, false,
                         {{spot.x - tw / 2, spot.y - th / 2, tw, th}});
        }
        // Drawn after the contours, so that the path's curves lie over the dashed lines.
        PathMapLayers::drawCurves(painter, view, shifts, path_, outline_, style);

        // The labelled points, by priority: observer, nearest point, greatest eclipse, time
        // marks, contour values (above), place names.
        const auto onScreen = [&](double lon, double lat) {
            double x = view.x(lon);
            x += view.nearestTurn(x);
            return QPointF(x, view.y(lat));
        };
        // Symbols are collected and drawn after the lines, so the dashed line from the observer
        // does not run over the symbols at its ends.
        std::vector<std::pair<Symbol, QPointF>> symbols;
        if (observer_) {
            const QPointF o = onScreen(observer_->longitude, observer_->latitude);
            if (nearest_ && !nearest_->inside) {
                const auto& n = nearest_->nearestInside;
                // Both ends must be on the same turn of the world, so the far end is an offset
                // from the observer's point instead of a lookup of its own. From 175 to -178 the
                // difference wraps to 7, the longitude becomes 182, and the line runs 7° to the
                // right.
                const double lon = observer_->longitude +
                                   GeoMath::wrapLongitude(n.longitude - observer_->longitude);
                const QPointF p = o + QPointF(view.x(lon) - view.x(observer_->longitude),
                                              view.y(n.latitude) - view.y(observer_->latitude));
                painter.setPen(QPen(style.observer, 1.8, Qt::DashLine));
                painter.drawLine(o, p);
                symbols.push_back({Symbol::nearestPoint, p});
                addLabel(1,
                         QStringLiteral("%1 km %2")
                             .arg(std::llround(n.distanceKm))
                             .arg(Summary::compassPointText(n.bearingDegrees, locale_)),
                         QString(), p, Symbol::nearestPoint, true);
            }
            symbols.push_back({Symbol::observer, o});
            addLabel(0, observer_->name, QString(), o, Symbol::observer, true);
        }
        if (path_.greatestEclipse) {
            const PathPoint& g = *path_.greatestEclipse;
            const QPointF p = onScreen(g.longitude, g.latitude);
            symbols.push_back({Symbol::greatestEclipse, p});
            addLabel(2, localized(QStringLiteral("pathWindow.greatest"), locale_),
                     utcTime(g.instant, "HH:mm:ss 'UTC'"), p, Symbol::greatestEclipse, true);
        }
        // Time marks on the centre line, spaced to stay readable at this scale.
        const double kmPerMinute = 40;
        // Takes the shortest interval whose marks would be at least 90 pixels apart if the shadow
        // covered 40 km a minute. At 1000 pixels a radian, 10 minutes give 63 pixels and 15 give
        // 94, so 15 is used. If none is wide enough, 60 stays.
        int minutes = 60;
        for (const int candidate : {1, 2, 5, 10, 15, 30, 60}) {
            if (candidate * kmPerMinute / earthRadiusKm * scale_ >= 90) {
                minutes = candidate;
                break;
            }
        }
        for (const CentreLineMark& mark : centreLineMarks(path_, minutes * 60.0)) {
            if (std::fabs(mark.latitude) > MercatorView::latitudeLimit)
                continue;
            const QPointF p = onScreen(mark.longitude, mark.latitude);
            // Marks outside the window, beyond a margin of 2 pixels, would only add work to the
            // label placement.
            if (!visible.contains(p))
                continue;
            symbols.push_back({Symbol::timeMark, p});
            addLabel(3, timeMarkText(mark.instant), utcTime(mark.instant, "HH:mm 'UTC'"), p,
                     Symbol::timeMark, false);
        }
        for (const auto& [symbol, at] : symbols)
            PathLegend::drawSymbol(painter, symbol, at, style);
    }

    // Place names: as many as the view has room for, the largest first.
    const int room = int(w * h / (170.0 * 70.0));
    // Maps a label's index to the point of its dot. Only place names are entered, which is how the
    // drawing loop recognises them.
    std::map<std::size_t, QPointF> placeAnchors;
    // The room allows one name for each 170 by 70 pixels, so 58 in a window of 1000 by 700.
    for (const auto& place : PathPlaceNames::visible(view, room, 12, this, [this] { update(); })) {
        const QPointF p(view.x(place.longitude), view.y(place.latitude));
        const QFontMetricsF metrics(labelFont);
        const double tw = metrics.horizontalAdvance(place.name) + 4;
        const double th = metrics.height();
        // The dot and its name in one box, name to the right or to the left: both or neither.
        const std::size_t index = addLabel(5, place.name, QString(), p, Symbol::placeName, false,
                                           {{p.x() - 3, p.y() - th / 2, tw + 6, th},
                                            {p.x() - tw - 3, p.y() - th / 2, tw + 6, th}});
        // The dot is part of the name's box, so the square addLabel claimed for it is dropped.
        // Otherwise it would hold space even for a name that is not placed, whose dot is not drawn
        // either.
        candidates[index].symbols.clear();
        placeAnchors[index] = p;
    }

    // The graticule's degrees, each at its one place by the map's edge (its box's bottom left
    // at the given point), last of all.
    for (const auto& [at, text] : graticuleLabels) {
        const QFontMetricsF metrics(labelFont);
        const double tw = metrics.horizontalAdvance(text) + 4;
        const double th = metrics.height();
        addLabel(6, text, QString(), at, Symbol::centralPath, false,
                 {{at.x(), at.y() - th, tw, th}});
    }

    // Keep labels off the title, the legend and the scale bar of the overlay.
    LabelPlacement::Label overlay;
    // A candidate with no places and no text, there only to claim areas, with a priority ahead of
    // the observer's. The rectangles are fixed numbers, so moving or enlarging anything in
    // drawOverlay means adjusting them here.
    overlay.priority = -1;
    overlay.symbols.push_back({0, 0, std::min(w, 420.0), 28});
    overlay.symbols.push_back({0, h - 230, 330, 230});
    overlay.symbols.push_back({w - 170, h - 40, 170, 40});
    candidates.push_back(overlay);
    // An empty entry keeps the two lists equally long, as a placed label's index is used in both.
    texts.push_back({});

    const auto placed = LabelPlacement::place(candidates, {0, 0, w, h});
    for (const auto& p : placed) {
        DrawnLabel label = texts[p.label];
        label.box = QRectF(p.box.left, p.box.top, p.box.width, p.box.height);
        QFont font = labelFont;
        // Must agree with the bold flag given to addLabel, which is true for priorities 0 to 2. If
        // they differed, the text would be drawn wider or narrower than the box measured for it.
        font.setBold(candidates[p.label].priority <= 2);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        double left = label.box.left() + 2;
        const auto place = placeAnchors.find(p.label);
        if (place != placeAnchors.end()) {
            // The dot goes with its name, on the side the box leaves for it.
            PathLegend::drawSymbol(painter, Symbol::placeName, place->second, style);
            // A box to the right starts 3 pixels before the dot, one to the left much further
            // away. With the dot at 100 and a text 40 wide, the right box starts at 97 and its
            // text at 105; the left box starts at 53 and its text runs from 55 to 95. Both leave 5
            // pixels to the dot's centre.
            if (label.box.left() > place->second.x() - 4)
                left += 6;
        }
        drawHaloText(painter, QPointF(left, label.box.top() + metrics.ascent()), label.text, style,
                     font.bold());
        // The box is in the image's coordinates, so a hit test has to allow for any shift of the
        // image.
        labels_.push_back(label);
    }
}

// Painted at each repaint and not into the layers, so title, legend and scale bar stay put while
// the image moves under a drag.
void EclipsePathView::drawOverlay(QPainter& painter) {
    if (!eclipse_)
        return;
    const PathMapStyle style = PathMapStyle::of(dark(), eclipse_->type == "Annular");
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    drawHaloText(painter, QPointF(10, 20), accessibleTitle(), style, true);

    font.setPixelSize(11);
    painter.setFont(font);
    const auto text = [&](const char* key) { return localized(QString::fromLatin1(key), locale_); };
    std::vector<PathLegend::Item> items;
    // Without a central path its two entries are left out. The zone abbreviation is taken at the
    // greatest eclipse, so that summer or winter time fits the day of the marks.
    if (!outline_.empty()) {
        items.push_back({Symbol::centralPath, text("pathWindow.legend.central")});
        items.push_back(
            {Symbol::centreLine,
             text("pathWindow.legend.centreLine")
                 .arg(zoneAbbreviation(
                     path_.greatestEclipse ? path_.greatestEclipse->instant : Instant(), zone_))});
    }
    items.push_back({Symbol::greatestEclipse, text("pathWindow.greatest")});
    items.push_back({Symbol::partialLimit, text("pathWindow.legend.partial")});
    items.push_back({Symbol::contour, text("pathWindow.legend.contours")});
    items.push_back({Symbol::riseSetLimit, text("pathWindow.legend.riseSet")});
    items.push_back({Symbol::horizonMaximum, text("pathWindow.legend.horizon")});
    if (observer_)
        items.push_back({Symbol::observer, text("pathWindow.legend.observer")});
    // The same condition under which renderLayers draws this symbol; the two must change together.
    if (nearest_ && !nearest_->inside)
        items.push_back({Symbol::nearestPoint, text("pathWindow.legend.nearest")});
    items.push_back({Symbol::placeName, text("pathWindow.legend.places")});
    PathLegend::draw(painter, rect(), items, style);

    // The scale bar, true at the middle of the view.
    const double kmPerPixel = mercator().kmPerPixel();
    const double km = scaleBarKm(kmPerPixel);
    const double length = km / kmPerPixel;
    const QPointF end(width() - 16, height() - 14);
    const QPointF start = end - QPointF(length, 0);
    // A wide stroke in the halo colour goes under the thin one, to keep the bar readable on land
    // and sea. The right end is fixed and the bar grows to the left.
    painter.setPen(QPen(style.halo, 5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(start, end);
    painter.setPen(QPen(style.text, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(start, end);
    painter.drawLine(start, start - QPointF(0, 6));
    painter.drawLine(end, end - QPointF(0, 6));
    drawHaloText(painter, start + QPointF(0, -9), QStringLiteral("%1 km").arg(km), style);
}

// Used both as the title drawn on the map and as the accessible name. Passing both texts to one
// arg() call fills them in together, so a percent sign in the first is not taken for a
// placeholder.
QString EclipsePathView::accessibleTitle() const {
    if (!eclipse_)
        return localized(QStringLiteral("pathWindow.mapName"), locale_);
    return localized(QStringLiteral("pathWindow.mapTitle"), locale_)
        .arg(localized(QStringLiteral("pathWindow.kind.") + QString::fromStdString(eclipse_->type),
                       locale_),
             QString::fromStdString(eclipse_->date));
}

QString EclipsePathView::description() const {
    if (!eclipse_)
        return {};
    QStringList parts;
    const PathCurve* centreLine = path_.curve(PathCurveKind::centralLine);
    if (centreLine && path_.greatestEclipse) {
        // Relies on a curve that is found having at least one line, and on its first and last
        // lines having points.
        const PathPoint& first = centreLine->lines.front().front();
        const PathPoint& last = centreLine->lines.back().back();
        const PathPoint& g = *path_.greatestEclipse;
        // A duration that is not finite is shown as a dash, since rounding it to seconds would
        // give a meaningless number.
        parts << localized(QStringLiteral("pathWindow.description.central"), locale_)
                     .arg(coordinateText(first.latitude, first.longitude, locale_),
                          utcTime(first.instant, "HH:mm"),
                          coordinateText(last.latitude, last.longitude, locale_),
                          utcTime(last.instant, "HH:mm"),
                          coordinateText(g.latitude, g.longitude, locale_),
                          utcTime(g.instant, "HH:mm"),
                          std::isfinite(g.durationSeconds) ? minutesSeconds(g.durationSeconds)
                                                           : QStringLiteral("–"));
    } else if (path_.greatestEclipse) {
        const PathPoint& g = *path_.greatestEclipse;
        parts << localized(QStringLiteral("pathWindow.description.partial"), locale_)
                     .arg(coordinateText(g.latitude, g.longitude, locale_),
                          utcTime(g.instant, "HH:mm"));
    }
    if (observer_) {
        parts << localized(QStringLiteral("pathWindow.description.observer"), locale_)
                     .arg(observer_->name,
                          coordinateText(observer_->latitude, observer_->longitude, locale_));
        // The note, when there is one, takes precedence over the plain sentence for an observer
        // inside the path. The local circumstances are worked out anew at each call.
        if (const auto note = Summary::nearestCentralNote(
                computeLocalCircumstances(*eclipse_, observer_->latitude, observer_->longitude,
                                          observer_->elevationMeters),
                nearest_, locale_))
            parts << *note + QLatin1Char('.');
        else if (nearest_ && nearest_->inside)
            parts << localized(QStringLiteral("pathWindow.description.inside"), locale_);
    }
    // Every text drawn on the map, as it was placed for this view.
    QStringList drawn;
    // These come from the last rendering, so before the first paint the list is empty and the
    // sentence is left out.
    for (const DrawnLabel& label : labels_)
        drawn << label.text;
    if (!drawn.isEmpty())
        parts << localized(QStringLiteral("pathWindow.description.labels"), locale_)
                     .arg(drawn.join(QStringLiteral(", ")));
    const QPointF c = centre();
    // The width in radians becomes kilometres at the centre's latitude: 1000 pixels at 1000 pixels
    // a radian are 6371 km on the equator and about 3186 km at 60°.
    const double acrossKm = width() / scale_ * earthRadiusKm * std::cos(c.y() * degree);
    parts << localized(QStringLiteral("pathWindow.description.view"), locale_)
                 .arg(coordinateText(c.y(), c.x(), locale_))
                 .arg(std::llround(std::min(acrossKm, 40075.0)));
    return parts.join(QLatin1Char(' '));
}

bool EclipsePathView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The same shift paintEvent gives the image, so the boxes are tested where the labels are
        // seen. The y difference is reversed because the map's y grows northward and the window's
        // downward.
        const QPointF offset((layersX_ - centreX_) * scale_, (centreY_ - layersY_) * scale_);
        for (const DrawnLabel& label : labels_) {
            if (!label.toolTip.isEmpty() && label.box.translated(offset).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), label.toolTip, this);
                return true;
            }
        }
        // Takes away a tip left from another label; ignoring the event tells Qt that there is none
        // at this spot.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void EclipsePathView::paintEvent(QPaintEvent*) {
    // Scale, size and light or dark colours cannot be put right by shifting the image, so a change
    // in one of them renders it again even during a drag.
    const bool stale = layersScale_ != scale_ || layersSize_ != size() || layersDark_ != dark();
    // While a drag is held, a different centre only shifts the old image, which keeps the movement
    // smooth. Arrow keys hold no drag, so each of their steps renders afresh.
    const bool panning = dragFrom_.has_value() && layersScale_ == scale_ && layersSize_ == size();
    if (stale || (!panning && (layersX_ != centreX_ || layersY_ != centreY_))) {
        renderLayers();
        // Sent after rendering, because the description lists the labels that were just placed.
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    QPainter painter(this);
    const PathMapStyle style = PathMapStyle::of(dark(), eclipse_ && eclipse_->type == "Annular");
    const QPointF offset((layersX_ - centreX_) * scale_, (centreY_ - layersY_) * scale_);
    // A shifted image leaves strips of the window bare, and Qt does not clear them for this
    // widget.
    if (!offset.isNull())
        painter.fillRect(rect(), style.sea);
    painter.drawImage(offset, layers_);
    painter.setRenderHint(QPainter::Antialiasing);
    drawOverlay(painter);
    if (hasFocus()) {
        // The keyboard's place: Enter observes from the centre.
        painter.setPen(QPen(style.text, 1));
        const QPointF c(width() / 2.0, height() / 2.0);
        painter.drawLine(c - QPointF(8, 0), c + QPointF(8, 0));
        painter.drawLine(c - QPointF(0, 8), c + QPointF(0, 8));
    }
}

void EclipsePathView::resizeEvent(QResizeEvent* event) {
    // Until the map is moved by hand, the opening view is framed afresh for the size the
    // window settles at.
    if (openingPending_) {
        showOpeningView();
        openingPending_ = true;
        return;
    }
    // The first resize has no valid old size, which is why it is checked below before the
    // comparison. The tiny factor there allows for rounding in the scale.
    const QSize old = event->oldSize();
    const double oldSmallest = std::max(old.width(), 1) / (2 * pi);
    // The whole Earth stays the whole Earth; any other view keeps its scale.
    if (old.isValid() && scale_ <= oldSmallest * 1.000001)
        scale_ = smallestScale();
    // A wider window can need more than the scale it had: at 200 pixels a radian, growing to 1600
    // pixels raises it to about 255, so that the world still fills the width.
    scale_ = std::max(scale_, smallestScale());
    viewChanged();
}

void EclipsePathView::zoomBy(double factor, const QPointF& about) {
    openingPending_ = false;
    // Read before the scale changes, as it depends on the old one. If the pointer is 200 pixels
    // right of the middle at 1000 pixels a radian, the place is 0.2 radians east of the centre; at
    // 2000 the centre must move to 0.1 radians west of it.
    const QPointF before = placeAt(about);
    scale_ = std::clamp(scale_ * factor, smallestScale(), largestScale);
    // Keep the place under the pointer where it was.
    centreX_ = before.x() * degree - (about.x() - width() / 2.0) / scale_;
    // The offset is added here and subtracted for x, since the window's y runs downward. At the
    // top or bottom of the world the clamp wins, and the place may then move away from the
    // pointer.
    centreY_ = std::clamp(
        MercatorView::mercatorY(before.y()) + (about.y() - height() / 2.0) / scale_, -pi, pi);
    viewChanged();
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// The amount is how far the map moves in the window, so a positive x moves the centre west and a
// positive y moves it north.
void EclipsePathView::panBy(const QPointF& pixels) {
    openingPending_ = false;
    centreX_ -= pixels.x() / scale_;
    // Longitude goes round, and one turn is enough for a step shorter than the world. Latitude
    // does not, so it stops at the edge.
    if (centreX_ > pi)
        centreX_ -= 2 * pi;
    if (centreX_ < -pi)
        centreX_ += 2 * pi;
    centreY_ = std::clamp(centreY_ + pixels.y() / scale_, -pi, pi);
    if (eclipse_)
        savedViews()[eclipse_->id] = {centreX_, centreY_, scale_};
    update();
}

void EclipsePathView::wheelEvent(QWheelEvent* event) {
    // One notch of a usual wheel is 120 units and zooms by 1.25. Finer devices send fractions, so
    // half a notch zooms by about 1.12; a purely horizontal movement gives 0 and leaves the view
    // alone.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomBy(std::pow(1.25, steps), event->position());
    event->accept();
}

void EclipsePathView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragFrom_ = event->position();
}

void EclipsePathView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_)
        return;
    // Each event moves the map by the step since the previous one, so the starting point has to
    // follow the pointer.
    panBy(event->position() - *dragFrom_);
    dragFrom_ = event->position();
}

// The release of any button ends the drag, not just that of the left one.
void EclipsePathView::mouseReleaseEvent(QMouseEvent*) {
    dragFrom_.reset();
    update(); // the view has settled: the layers are drawn afresh
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void EclipsePathView::mouseDoubleClickEvent(QMouseEvent* event) {
    dragFrom_.reset();
    // The view only reports the place, latitude first; its own observer changes when setObserver
    // is called.
    const QPointF place = placeAt(event->position());
    if (onPlacePicked)
        onPlacePicked(place.y(), place.x());
}

void EclipsePathView::keyPressEvent(QKeyEvent* event) {
    const QPointF middle(width() / 2.0, height() / 2.0);
    // An eighth of the shorter side, so a key press moves the map equally far in both directions.
    const double stepPixels = std::min(width(), height()) / 8.0;
    switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus is the shifted equals key, so this lets it work without Shift.
    case Qt::Key_Equal:
        zoomBy(1.5, middle);
        break;
    case Qt::Key_Minus:
        zoomBy(1 / 1.5, middle);
        break;
    case Qt::Key_0:
        showWholeEarth();
        break;
    case Qt::Key_Left:
        // The map moves right so that the view moves left, towards the west. The other arrows are
        // reversed in the same way.
        panBy({stepPixels, 0});
        break;
    case Qt::Key_Right:
        panBy({-stepPixels, 0});
        break;
    case Qt::Key_Up:
        panBy({0, stepPixels});
        break;
    case Qt::Key_Down:
        panBy({0, -stepPixels});
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (onPlacePicked) {
            const QPointF place = placeAt(middle);
            onPlacePicked(place.y(), place.x());
        }
        break;
    default:
        // Keys not used here go on to the base class, and the early return keeps them from being
        // marked as accepted.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void EclipsePathView::changeEvent(QEvent* event) {
    // Asks for a repaint, in which paintEvent's test for dark colours decides whether the layers
    // are rendered again.
    if (event->type() == QEvent::PaletteChange)
        viewChanged();
    QWidget::changeEvent(event);
}
