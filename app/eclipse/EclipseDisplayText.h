#pragma once

#include "app/eclipse/solver/EclipseElements.h"

#include <QString>
#include <optional>

// The texts an entry is shown with, in the interface language of the calling window ("en",
// "es"). Derived from the entry; nothing is stored.

// "Total", "Annular", "Hybrid" and "Partial" in the interface language; any other type text is
// shown as it is written in the catalog.
QString localizedTypeName(const EclipseElements& eclipse, const QString& locale);

// The main window's heading: the type name and the date.
QString eclipseTitle(const EclipseElements& eclipse, const QString& locale);

// "Saros 139 (30/71)"-style line; absent unless series, member and total are all known.
std::optional<QString> sarosLine(const EclipseElements& eclipse, const QString& locale);
