#pragma once

#include <QString>

// The application's text lookup. locale is an interface locale identifier: only "en" and "es"
// have tables; any other identifier (even "en_US") yields the key itself, as does a key that
// the table lacks. English-phrase keys are their own English text.
QString localized(const QString& key, const QString& locale);
