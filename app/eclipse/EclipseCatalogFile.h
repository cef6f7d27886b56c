#pragma once

#include "app/eclipse/solver/EclipseElements.h"

#include <QByteArray>
#include <QString>
#include <variant>
#include <vector>

// Reading and decoding the catalog file: a JSON array of entries with strictly typed keys.
namespace EclipseCatalogFile {

// The diagnostic line of a failed load, e.g.
// "EclipseCatalog: failed to load eclipse data: entry 3: missing key \"gamma\"".
struct LoadError {
    QString diagnostic;
};

using LoadResult = std::variant<std::vector<EclipseElements>, LoadError>;

// The name of the built-in file in the application's resources.
inline constexpr char builtInFileName[] = "eclipses_2020_2050.json";

// Decodes the whole file; one malformed entry fails all of it. Coefficient lists shorter than
// four are padded with zeros. The entries come back in file order (not yet sorted).
LoadResult decode(const QByteArray& bytes);

// The built-in catalog embedded in the application.
LoadResult loadBuiltIn();
// A catalog file chosen by the user (or a test).
LoadResult loadFile(const QString& path);

} // namespace EclipseCatalogFile
