#pragma once

#include "app/maps/MapWindowKey.h"

#include <QList>
#include <functional>
#include <vector>

class SettingsStore;

// The map windows that are open, in the order they were first opened, remembered under
// "openMapWindows" so that the next launch can reopen them. Main thread only.
class OpenMapWindows {
public:
    explicit OpenMapWindows(SettingsStore& defaults);

    // The instance over the standard settings store.
    static OpenMapWindows& shared();

    // The stored list; empty when it is missing or cannot be decoded.
    QList<MapWindowKey> load() const;
    void save(const QList<MapWindowKey>& keys);
    // Appends a key that is not listed yet.
    void add(const MapWindowKey& key);
    // Drops the key, unless the application is quitting: windows closed by quitting stay listed.
    void remove(const MapWindowKey& key);

    // Set when the application is about to terminate.
    bool isQuitting = false;
    // Set by the first launch restoration of the process.
    bool hasRestored = false;

    // No one works with more map windows than this; a longer list is not the user's doing.
    static constexpr qsizetype mostRestored = 20;

    // Reopens the previous run's windows once per process, unless the user's
    // "NSQuitAlwaysKeepsWindows" preference (true when unset) is off, in which case the list is
    // emptied instead. Calls openWindow, in list order, for the last mostRestored distinct keys
    // whose eclipse date is in the catalog; the stored list is left as it is.
    void restoreAtLaunch(const std::vector<EclipseElements>& catalog,
                         const std::function<void(const MapWindowKey&)>& openWindow);

  private:
    SettingsStore& defaults_;
};
