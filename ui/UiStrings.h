#pragma once

#include "core/text/LibraryStrings.h"

// Texts of this library's own tables, in the component's locale when one is given.
inline QString uiText(const QString& key, const std::optional<QString>& locale) {
    return LibraryStrings::uiString(key, locale);
}
