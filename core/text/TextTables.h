#pragma once

#include <QString>

// The compiled text tables embedded as resources (":/i18n/<set>/<set>_<language>.qm").
// set is "app", "ui" or "core"; language is "en" or "es". Loaded once, on first use, under a
// thread-safe one-time initialisation. A set's tables are embedded by the library that owns them
// (the application, TamberlynUI or TamberlynCore), so a set is present only when that library is
// linked in.
namespace TextTables {
// The table's text for key, or a null QString when the table or the key is missing.
QString lookup(const QString& set, const QString& language, const QString& key);
// Whether any language of the set was found.
bool hasSet(const QString& set);
} // namespace TextTables
