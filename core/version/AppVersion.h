#pragma once

#include <QString>
#include <optional>

// The installed application's version facts, set by the build from one place (the project's
// version and CORVEXA_BUILD_NUMBER).
namespace AppVersion {

// The dotted version ("1.0.0"), or "?" when the build did not set one. (`short` is a keyword.)
QString shortVersion();
// The build number as text ("57"), or "?" when the build did not set one.
QString build();

// A value of the package information as the application reads it: "?" for a missing one.
QString packageValue(const char* value);

// The core text "about.versionLine" with the version and the build, each defaulting to the
// installed one. locale forces the table's language (nullopt: the host's languages).
QString display(const std::optional<QString>& locale = std::nullopt,
                const std::optional<QString>& shortVersion = std::nullopt,
                const std::optional<QString>& build = std::nullopt);

} // namespace AppVersion
