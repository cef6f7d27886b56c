#pragma once

#include <QString>

// The compiled text tables embedded as resources (":/i18n/<set>/<set>_<language>.qm").
// set is "app", "ui" or "core"; language is "en" or "es". Loaded once, on first use, under a
// thread-safe one-time initialisation; a missing table or entry yields an empty optional.
namespace TextTables {
// The table's text for key, or a null QString when the table or the key is missing.
QString lookup(const QString& set, const QString& language, const QString& key);
} // namespace TextTables
