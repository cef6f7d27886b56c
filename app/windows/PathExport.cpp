#include "app/windows/PathExport.h"

#include "app/export/PathFiles.h"
#include "app/export/SafeFile.h"
#include "app/state/text/Localized.h"
#include "app/windows/SummaryModel.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace PathExport {

namespace {

QString text(const char* key, const QString& locale) {
    return localized(QString::fromLatin1(key), locale);
}

std::optional<QString> write(const QString& file, const std::string& bytes, const QString& locale) {
    if (const auto failure = writeFileSafely(file, QByteArray::fromStdString(bytes)))
        return text("pathExport.failed", locale).arg(QDir::toNativeSeparators(file), *failure);
    return std::nullopt;
}

void tellFailure(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString suggested(const EclipseElements& eclipse, const char* ending) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(QString::fromStdString(eclipse.id) + QLatin1String(ending));
}

} // namespace

std::optional<QString> writePath(const QString& file, PathFormat format,
                                 const EclipseElements& eclipse, const EclipsePath& path,
                                 const QString& locale) {
    if (format == PathFormat::geoJson)
        return write(file, PathFiles::geoJson(eclipse, path), locale);
    PathFiles::KmlNames names;
    names.document = localized(QStringLiteral("pathWindow.mapTitle"), locale)
                         .arg(localized(QStringLiteral("pathWindow.kind.") +
                                            QString::fromStdString(eclipse.type),
                                        locale),
                              QString::fromStdString(eclipse.date))
                         .toStdString();
    names.centralPath = text("pathWindow.legend.central", locale).toStdString();
    names.timeMarks = text("pathExport.timeMarks", locale).toStdString();
    names.greatestEclipse = text("pathWindow.greatest", locale).toStdString();
    names.curve = [&locale](PathCurveKind kind) {
        return localized(QStringLiteral("pathExport.curve.") +
                             QString::fromLatin1(pathCurveKindName(kind)),
                         locale)
            .toStdString();
    };
    return write(file, PathFiles::kml(eclipse, path, names), locale);
}

std::optional<QString> writeNearest(const QString& file, const EclipseElements& eclipse,
                                    const NearestCentralPath& nearest,
                                    const ManualLocation& observer, const QString& locale) {
    PathFiles::NearestNames names;
    names.inside = text(nearest.kind == CentralPhaseKind::annular ? "pathExport.annularity"
                                                                  : "pathExport.totality",
                        locale)
                       .toStdString();
    names.centreLine = text("pathExport.centreLine", locale).toStdString();
    names.compass = [&locale](double bearing) {
        return Summary::compassPointText(bearing, locale).toStdString();
    };
    const QString title = text("pathExport.nearestTitle", locale)
                              .arg(QString::fromStdString(eclipse.date), observer.name);
    return write(
        file,
        PathFiles::gpx(title.toStdString(), PathFiles::nearestWaypoints(eclipse, nearest, names)),
        locale);
}

void runPath(QWidget* parent, const EclipseElements& eclipse, const EclipsePath& path,
             const QString& locale) {
    const QString geoJson = text("pathExport.filter.geojson", locale);
    const QString kml = text("pathExport.filter.kml", locale);
    QString filter = kml;
    const QString title = text("pathExport.path", locale);
    QString file = QFileDialog::getSaveFileName(parent, title, suggested(eclipse, ".kml"),
                                                kml + QStringLiteral(";;") + geoJson, &filter);
    if (file.isEmpty())
        return;
    const bool asGeoJson = file.endsWith(QLatin1String(".geojson"), Qt::CaseInsensitive) ||
                           file.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ||
                           (filter == geoJson && !file.endsWith(QLatin1String(".kml")));
    if (const auto error = writePath(file, asGeoJson ? PathFormat::geoJson : PathFormat::kml,
                                     eclipse, path, locale))
        tellFailure(parent, title, *error);
}

void runNearest(QWidget* parent, const EclipseElements& eclipse, const NearestCentralPath& nearest,
                const ManualLocation& observer, const QString& locale) {
    const QString title = text("pathExport.nearest", locale);
    const QString file = QFileDialog::getSaveFileName(parent, title, suggested(eclipse, ".gpx"),
                                                      text("pathExport.filter.gpx", locale));
    if (file.isEmpty())
        return;
    if (const auto error = writeNearest(file, eclipse, nearest, observer, locale))
        tellFailure(parent, title, *error);
}

} // namespace PathExport
