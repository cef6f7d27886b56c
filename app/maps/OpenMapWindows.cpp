#include "app/maps/OpenMapWindows.h"

#include "app/state/SettingsKeys.h"
#include "platform/settings/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

OpenMapWindows::OpenMapWindows(SettingsStore& defaults) : defaults_(defaults) {}

OpenMapWindows& OpenMapWindows::shared() {
    static OpenMapWindows instance(SettingsStore::standard());
    return instance;
}

QList<MapWindowKey> OpenMapWindows::load() const {
    const auto data = defaults_.data(SettingsKeys::openMapWindows);
    if (!data)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(*data);
    if (!document.isArray())
        return {};
    QList<MapWindowKey> keys;
    for (const QJsonValue& element : document.array()) {
        const auto key = MapWindowKey::fromJson(element);
        if (!key)
            return {};
        keys.append(*key);
    }
    return keys;
}

void OpenMapWindows::save(const QList<MapWindowKey>& keys) {
    defaults_.setData(SettingsKeys::openMapWindows, MapWindowKey::toJson(keys));
}

void OpenMapWindows::add(const MapWindowKey& key) {
    QList<MapWindowKey> keys = load();
    if (keys.contains(key))
        return;
    keys.append(key);
    save(keys);
}

void OpenMapWindows::remove(const MapWindowKey& key) {
    if (isQuitting)
        return;
    QList<MapWindowKey> keys = load();
    keys.removeAll(key);
    save(keys);
}

void OpenMapWindows::restoreAtLaunch(const std::vector<EclipseElements>& catalog,
                                     const std::function<void(const MapWindowKey&)>& openWindow) {
    const bool keepWindows =
        defaults_.systemBoolean(SettingsKeys::quitAlwaysKeepsWindows).value_or(true);
    if (hasRestored)
        return;
    hasRestored = true;
    if (!keepWindows) {
        save({});
        return;
    }
    QSet<QString> dates;
    for (const EclipseElements& eclipse : catalog)
        dates.insert(QString::fromStdString(eclipse.date));
    // Chosen from the most recent back, opened oldest first.
    const QList<MapWindowKey> listed = load();
    QSet<MapWindowKey> chosen;
    QList<MapWindowKey> restored;
    for (auto key = listed.crbegin(); key != listed.crend() && restored.size() < mostRestored;
         ++key) {
        if (dates.contains(key->eclipseDate) && !chosen.contains(*key)) {
            chosen.insert(*key);
            restored.prepend(*key);
        }
    }
    for (const MapWindowKey& key : restored)
        openWindow(key);
}
