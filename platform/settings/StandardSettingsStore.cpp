#include "platform/settings/SettingsStore.h"
#include "platform/settings/UserSettingsStore.h"

namespace {
SettingsStore* replacement = nullptr;
}

SettingsStore& SettingsStore::standard() {
    if (replacement)
        return *replacement;
    static UserSettingsStore store;
    return store;
}

void SettingsStore::setStandard(SettingsStore* store) { replacement = store; }
