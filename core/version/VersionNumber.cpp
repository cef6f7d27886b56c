#include "core/version/VersionNumber.h"

#include "core/version/AppVersion.h"

#include <limits>

std::optional<qint64> parseDecimalInteger(QStringView text) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // Accumulate towards the negative side, whose range is one larger.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        const int digit = unit - u'0';
        if (value < (lowest + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    if (value == lowest)
        return std::nullopt;
    return -value;
}

std::optional<VersionNumber> VersionNumber::installed() {
    return fromPackage(AppVersion::shortVersion(), AppVersion::build());
}

std::optional<VersionNumber> VersionNumber::fromPackage(const QString& shortVersion,
                                                        const QString& build) {
    const auto buildNumber = parseDecimalInteger(build);
    if (!buildNumber || !components(shortVersion))
        return std::nullopt;
    return VersionNumber{shortVersion, *buildNumber};
}

std::optional<QList<qint64>> VersionNumber::components(QStringView version) {
    QList<qint64> result;
    for (QStringView piece : version.split(u'.')) {
        const auto value = parseDecimalInteger(piece);
        if (!value || *value < 0)
            return std::nullopt;
        result.append(*value);
    }
    return result;
}

bool VersionNumber::isNewer(const VersionNumber& than) const {
    const auto mine = components(version);
    const auto theirs = components(than.version);
    if (!mine || !theirs)
        return false;
    const qsizetype length = std::max(mine->size(), theirs->size());
    for (qsizetype i = 0; i < length; ++i) {
        const qint64 a = mine->value(i, 0);
        const qint64 b = theirs->value(i, 0);
        if (a != b)
            return a > b;
    }
    return build > than.build;
}

QString VersionNumber::display() const {
    return QStringLiteral("%1 (%2)").arg(version).arg(build);
}
