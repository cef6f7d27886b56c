/*
 * Formats the outcome of a command as one line of JSON and appends it to the log file. append
 * opens and closes the file for each entry, so no handle or buffer is held between commands.
 * Failures come back as false.
 */
#include "app/sequence/run/SequenceLog.h"

#include "platform/settings/SettingsStore.h"
#include "platform/settings/UserSettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <cmath>

namespace {

// Rounds to whole milliseconds: 1.5 s gives "1970-01-01T00:00:01.500Z". A value that is not finite
// becomes null, as it has no meaningful rounding to an integer.
QJsonValue isoValue(const std::optional<Instant>& instant) {
    if (!instant || !std::isfinite(secondsSince1970(*instant)))
        return QJsonValue::Null;
    const auto milliseconds =
        static_cast<qint64>(std::llround(secondsSince1970(*instant) * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC).toString(Qt::ISODateWithMs);
}

} // namespace

QString SequenceLog::defaultPath() {
    // The cast gives null when the standard store is of another type; the generic configuration
    // folder is used then.
    const auto* user = dynamic_cast<const UserSettingsStore*>(&SettingsStore::standard());
    const QString folder =
        user ? QFileInfo(user->filePath()).absolutePath()
             : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/Tamberlyn");
    return folder + QStringLiteral("/Corvexa-sequence-log.jsonl");
}

QByteArray SequenceLog::line(const SequenceLogEntry& entry) {
    QJsonObject object;
    object.insert(QStringLiteral("line"), entry.line);
    object.insert(QStringLiteral("command"), entry.command);
    object.insert(QStringLiteral("camera"), entry.camera);
    object.insert(QStringLiteral("planned"), isoValue(entry.planned));
    object.insert(QStringLiteral("sent"), isoValue(entry.sent));
    object.insert(QStringLiteral("acknowledged"), isoValue(entry.acknowledged));
    object.insert(QStringLiteral("result"), entry.result);
    object.insert(QStringLiteral("message"), entry.message);
    object.insert(QStringLiteral("rehearsal"), entry.rehearsal);
    // Compact output escapes line breaks inside strings, so the newline added here is the one that
    // ends the record.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

bool SequenceLog::append(const SequenceLogEntry& entry) {
    if (path_.isEmpty())
        return false;
    // The result is not needed: if the folder cannot be made, the open below fails.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray text = line(entry);
    // flush pushes the buffered bytes out now, so a write error shows in the return value.
    return file.write(text) == text.size() && file.flush();
}
