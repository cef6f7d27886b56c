#pragma once

#include "app/eclipse/path/EclipsePath.h"
#include "app/eclipse/path/NearestCentralPath.h"
#include "app/location/ManualLocation.h"

#include <QString>
#include <optional>

class QWidget;

// The path window's File ▸ Export Path… (GeoJSON or KML) and Export Nearest Totality… (GPX
// waypoints for a car's navigation), with the names inside the files in the interface language.
namespace PathExport {

enum class PathFormat { geoJson, kml };

// Writes the file in one piece (a failed write leaves any older file as it was); the reason in
// the interface language when it cannot.
std::optional<QString> writePath(const QString& file, PathFormat format,
                                 const EclipseElements& eclipse, const EclipsePath& path,
                                 const QString& locale);
std::optional<QString> writeNearest(const QString& file, const EclipseElements& eclipse,
                                    const NearestCentralPath& nearest,
                                    const ManualLocation& observer, const QString& locale);

// Ask where to save (the format by the file's ending or the chosen filter), write, and tell of
// a failure in an alert.
void runPath(QWidget* parent, const EclipseElements& eclipse, const EclipsePath& path,
             const QString& locale);
void runNearest(QWidget* parent, const EclipseElements& eclipse, const NearestCentralPath& nearest,
                const ManualLocation& observer, const QString& locale);

} // namespace PathExport
