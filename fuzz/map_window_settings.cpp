// The remembered map windows and their frames come from the settings file, which the user or an
// older version may have left in any state: reading must not crash, and whatever reads back must
// write and read again to the same values; restoring them at launch stays bounded.
#include "app/maps/MapWindowFrames.h"
#include "app/maps/OpenMapWindows.h"
#include "platform/settings/ValueSettingsStore.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    if (const auto rectangle = RectangleText::parse(QString::fromUtf8(bytes))) {
        if (RectangleText::parse(RectangleText::format(*rectangle)) != rectangle)
            std::abort();
    }

    MemorySettingsStore settings;
    settings.setData(QStringLiteral("openMapWindows"), bytes);
    OpenMapWindows windows(settings);
    const QList<MapWindowKey> keys = windows.load();

    // Restoring opens a few distinct windows of known eclipses and leaves the list alone.
    EclipseElements known;
    known.date = "2024-04-08";
    QList<MapWindowKey> opened;
    windows.restoreAtLaunch({known}, [&](const MapWindowKey& key) {
        if (key.eclipseDate != QLatin1String("2024-04-08") || opened.contains(key))
            std::abort();
        opened.append(key);
    });
    if (opened.size() > OpenMapWindows::mostRestored || windows.load() != keys)
        std::abort();

    windows.save(keys);
    if (windows.load() != keys)
        std::abort();
    return 0;
}
