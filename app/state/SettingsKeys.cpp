#include "app/state/SettingsKeys.h"

namespace SettingsKeys {

const QList<SettingsKeyInfo>& all() {
    static const QList<SettingsKeyInfo> keys{
        {selectedEclipseID, SettingsKind::Text},
        {languageOverride, SettingsKind::Text, {"Automatic", "English", "Español"}},
        {spokenWarningsEnabled, SettingsKind::TruthValue},
        {downloadMapsInAdvance, SettingsKind::TruthValue},
        {showBelowHorizonTimers, SettingsKind::TruthValue},
        {manualLocation, SettingsKind::JsonObject},
        {recentLocations, SettingsKind::JsonArray},
        {defaultLocation, SettingsKind::JsonObject},
        {favoriteLocations, SettingsKind::JsonArray},
        {openMapWindows, SettingsKind::JsonArray},
        {mapWindowFrames, SettingsKind::StringDictionary},
        {mainWindowFrame, SettingsKind::Text},
        {recentsWindowFrame, SettingsKind::Text},
        {appearance, SettingsKind::Text, {"system", "light", "dark"}},
        {splashShownForVersion, SettingsKind::Text},
        {settingsWindowFrame, SettingsKind::Text},
        {toolbarHelpWindowFrame, SettingsKind::Text},
        {quitAlwaysKeepsWindows, SettingsKind::TruthValue},
        {geocoderBaseAddress, SettingsKind::Text},
        {elevationLookupBaseAddress, SettingsKind::Text},
        {siteRootOverride, SettingsKind::Text},
        {positionSource, SettingsKind::Text},
        {filterPrompts, SettingsKind::TruthValue},
        {timeServer, SettingsKind::Text},
        {correctClockOffset, SettingsKind::TruthValue},
        {cameraAliases, SettingsKind::StringDictionary},
        {sequenceWindowFrame, SettingsKind::Text},
        {fieldDisplayNight, SettingsKind::TruthValue},
    };
    return keys;
}

std::optional<SettingsKeyInfo> find(const QString& key) {
    for (const SettingsKeyInfo& info : all()) {
        if (info.name == key)
            return info;
    }
    return std::nullopt;
}

std::optional<SettingsKind> kindOf(const QString& key) {
    if (auto info = find(key))
        return info->kind;
    return std::nullopt;
}

QString kindName(SettingsKind kind) {
    switch (kind) {
    case SettingsKind::Text:
        return QStringLiteral("text");
    case SettingsKind::TruthValue:
        return QStringLiteral("truth value");
    case SettingsKind::JsonObject:
        return QStringLiteral("JSON object");
    case SettingsKind::JsonArray:
        return QStringLiteral("JSON array");
    case SettingsKind::StringDictionary:
        return QStringLiteral("dictionary");
    }
    return {};
}

} // namespace SettingsKeys
