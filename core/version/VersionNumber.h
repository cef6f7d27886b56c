#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// A dotted version with its build number. Equality is textual ("1.2" != "1.2.0"); ordering,
// through isNewer, is numeric component by component with the build breaking ties.
struct VersionNumber {
    QString version; // "2.1", "1.4.2"
    qint64 build = 0;

    // The installed application's version; absent when its build is not a decimal integer or
    // its version is not dotted numbers.
    static std::optional<VersionNumber> installed();
    // The same rule over given package texts.
    static std::optional<VersionNumber> fromPackage(const QString& shortVersion,
                                                    const QString& build);

    // The numbers between the dots; absent when any piece (including an empty one) is not a
    // non-negative decimal integer.
    static std::optional<QList<qint64>> components(QStringView version);

    // Missing components count as 0, so 1.2 and 1.2.0 tie and the builds decide. False when
    // either version has no components.
    bool isNewer(const VersionNumber& than) const;

    // "2.1 (57)"
    QString display() const;

    bool operator==(const VersionNumber&) const = default;
};

// An optional "+" or "-", then ASCII digits only, within the signed 64-bit range.
std::optional<qint64> parseDecimalInteger(QStringView text);
