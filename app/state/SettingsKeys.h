#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Every key the application reads from the settings store, with the kind of value it expects
// there. The command-line front end refuses keys that are not listed, so a feature that adds a
// key appends it to the table in SettingsKeys.cpp.
enum class SettingsKind {
    Text,
    TruthValue,
    JsonObject,       // data holding the UTF-8 JSON text of an object
    JsonArray,        // data holding the UTF-8 JSON text of an array
    StringDictionary, // dictionary from text to text
};

struct SettingsKeyInfo {
    QLatin1String name;
    SettingsKind kind;
    // The only texts the application understands, when it understands only a few (any other
    // text reads as the default); empty when any value of the kind will do.
    QStringList choices = {};
};

namespace SettingsKeys {

inline constexpr QLatin1String selectedEclipseID{"selectedEclipseID"};
inline constexpr QLatin1String languageOverride{"languageOverride"};
inline constexpr QLatin1String spokenWarningsEnabled{"spokenWarningsEnabled"};
inline constexpr QLatin1String downloadMapsInAdvance{"downloadMapsInAdvance"};
inline constexpr QLatin1String showBelowHorizonTimers{"showBelowHorizonTimers"};
inline constexpr QLatin1String manualLocation{"manualLocation"};
inline constexpr QLatin1String recentLocations{"recentLocations"};
inline constexpr QLatin1String defaultLocation{"defaultLocation"};
inline constexpr QLatin1String favoriteLocations{"favoriteLocations"};
inline constexpr QLatin1String openMapWindows{"openMapWindows"};
inline constexpr QLatin1String mapWindowFrames{"mapWindowFrames"};
inline constexpr QLatin1String mainWindowFrame{"mainWindowFrame"};
// The recents window's frame, kept under its autosave name.
inline constexpr QLatin1String recentsWindowFrame{"RecentsWindow"};
inline constexpr QLatin1String appearance{"appearance"};
inline constexpr QLatin1String splashShownForVersion{"splashShownForVersion"};
// Frames of the settings and toolbar help windows ({{x, y}, {w, h}}).
inline constexpr QLatin1String settingsWindowFrame{"SettingsWindow"};
inline constexpr QLatin1String toolbarHelpWindowFrame{"ToolbarHelpWindow"};
// Desktop-wide on other systems; Linux desktops have no such preference, so it is ours.
inline constexpr QLatin1String quitAlwaysKeepsWindows{"NSQuitAlwaysKeepsWindows"};
// Addresses of the online services and of the maker's pages, so that a site can run its own.
inline constexpr QLatin1String geocoderBaseAddress{"geocoderBaseAddress"};
inline constexpr QLatin1String elevationLookupBaseAddress{"elevationLookupBaseAddress"};
inline constexpr QLatin1String siteRootOverride{"siteRootOverride"};
// Where the device position comes from (the desktop's location service, a GPS receiver, ...).
inline constexpr QLatin1String positionSource{"positionSource"};
// "Filters off" at second contact and "Filters on" at third, spoken with the warnings.
inline constexpr QLatin1String filterPrompts{"filterPrompts"};
// SNTP server ("host" or "host:port") the clock check asks; none, no query is ever sent.
inline constexpr QLatin1String timeServer{"timeServer"};
// Whether countdowns and warnings follow a measured offset of the system clock.
inline constexpr QLatin1String correctClockOffset{"correctClockOffset"};
// The cameras of the sequence window, by port ("usb:001,005", "ptpip:HOST[:PORT]"), each with
// the name the user gave it (may be empty); network cameras are only known from here.
inline constexpr QLatin1String cameraAliases{"cameraAliases"};
// The camera sequence window's frame, kept under its autosave name.
inline constexpr QLatin1String sequenceWindowFrame{"SequenceWindow"};
// Whether the field display uses its night palette (deep red on black).
inline constexpr QLatin1String fieldDisplayNight{"fieldDisplayNight"};

// Every known key, in a stable order.
const QList<SettingsKeyInfo>& all();
// The entry of key; none for a key the application never reads.
std::optional<SettingsKeyInfo> find(const QString& key);
// The kind of value the application reads under key; none for a key it never reads.
std::optional<SettingsKind> kindOf(const QString& key);
// "text", "truth value", "JSON object", "JSON array", "dictionary": for listings and errors.
QString kindName(SettingsKind kind);

} // namespace SettingsKeys
