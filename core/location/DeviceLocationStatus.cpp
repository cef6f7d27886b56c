/*
 * Turns the state of a position request into one of four statuses and picks the library texts for
 * it. The caller passes in both times, so no clock is read and no state is kept between calls. The
 * status from evaluate goes into subtitle and notice, which answer none where there is nothing to
 * show.
 */
#include "core/location/DeviceLocationStatus.h"

#include "core/text/LibraryStrings.h"

namespace DeviceLocationStatuses {

DeviceLocationStatus evaluate(bool hasLocation, bool accessDenied, double waitingSince, double now) {
    // A position in hand wins even when access is denied, because it is tested first.
    if (hasLocation)
        return DeviceLocationStatus::found;
    if (accessDenied)
        return DeviceLocationStatus::denied;
    // With a patience of 15 and a wait begun at 100, a now of 114.9 still gives acquiring and 115
    // gives noFixYet.
    return now - waitingSince >= patience ? DeviceLocationStatus::noFixYet
                                          : DeviceLocationStatus::acquiring;
}

std::optional<QString> subtitle(DeviceLocationStatus status, const std::optional<QString>& locale) {
    switch (status) {
    case DeviceLocationStatus::found:
        return std::nullopt;
    case DeviceLocationStatus::acquiring:
        return LibraryStrings::string(QStringLiteral("locationStatus.acquiring"), locale);
    case DeviceLocationStatus::noFixYet:
        return LibraryStrings::string(QStringLiteral("locationStatus.noFixYet"), locale);
    case DeviceLocationStatus::denied:
        return LibraryStrings::string(QStringLiteral("locationStatus.denied"), locale);
    }
    return std::nullopt;
}

std::optional<QString> notice(DeviceLocationStatus status, const std::optional<QString>& locale) {
    switch (status) {
    case DeviceLocationStatus::found:
    case DeviceLocationStatus::acquiring:
        return std::nullopt;
    case DeviceLocationStatus::noFixYet:
        return LibraryStrings::string(QStringLiteral("locationStatus.noFixYet.notice"), locale);
    case DeviceLocationStatus::denied:
        return LibraryStrings::string(QStringLiteral("locationStatus.denied.notice"), locale);
    }
    return std::nullopt;
}

} // namespace DeviceLocationStatuses
