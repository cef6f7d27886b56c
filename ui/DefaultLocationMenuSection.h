#pragma once

#include <QMenu>
#include <functional>
#include <optional>

// The default-location entries at the end of a recents menu. The host decides the flags and
// carries out the choices; nothing here knows what a location is.
struct DefaultLocationMenuSection {
    bool canMakeInUseDefault = false;
    bool isCurrentLocationDefault = false;
    bool hasDefault = false;
    std::optional<QString> locale;
    std::function<void()> makeInUseDefault;
    std::function<void()> makeCurrentLocationDefault;
    std::function<void()> clearDefault;

    // Appends the section's items to menu.
    void addTo(QMenu* menu) const;
};
