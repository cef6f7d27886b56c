#include "core/version/AppVersion.h"

#include "BuildInfo.h"
#include "core/text/LibraryStrings.h"

namespace AppVersion {

QString packageValue(const char* value) {
    if (value == nullptr || *value == '\0')
        return QStringLiteral("?");
    return QString::fromUtf8(value);
}

QString shortVersion() { return packageValue(CORVEXA_VERSION_SHORT); }

QString build() { return packageValue(CORVEXA_VERSION_BUILD); }

QString display(const std::optional<QString>& locale, const std::optional<QString>& shortVersion,
                const std::optional<QString>& build) {
    return LibraryStrings::string(QStringLiteral("about.versionLine"), locale)
        .arg(shortVersion.value_or(AppVersion::shortVersion()), build.value_or(AppVersion::build()));
}

} // namespace AppVersion
