#include "platform/settings/UserSettingsStore.h"

#include "platform/settings/SettingsJson.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QJsonValue>
#include <QStandardPaths>
#include <sys/stat.h>

namespace {

QVariant toVariant(const SettingsValue& value) {
    return std::visit(
        [](const auto& v) -> QVariant {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QMap<QString, QString>>) {
                QVariantMap map;
                for (auto it = v.begin(); it != v.end(); ++it)
                    map.insert(it.key(), it.value());
                return map;
            } else {
                return QVariant::fromValue(v);
            }
        },
        value);
}

std::optional<SettingsValue> fromVariant(const QVariant& variant) {
    switch (variant.typeId()) {
    case QMetaType::QString:
        return SettingsValue{variant.toString()};
    case QMetaType::Bool:
        return SettingsValue{variant.toBool()};
    case QMetaType::QByteArray:
        return SettingsValue{variant.toByteArray()};
    case QMetaType::QVariantMap: {
        QMap<QString, QString> map;
        const QVariantMap entries = variant.toMap();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it.value().typeId() != QMetaType::QString)
                return std::nullopt;
            map.insert(it.key(), it.value().toString());
        }
        return SettingsValue{map};
    }
    default:
        return std::nullopt;
    }
}

// Members the store does not read travel through QSettings as JSON values, which fromVariant
// reads as absent and writeJson puts back as they were.
bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray bytes = device.read(UserSettingsStore::largestFileSize + 1);
    if (bytes.size() > UserSettingsStore::largestFileSize)
        return false;
    auto document = SettingsJson::read(bytes);
    if (!document)
        return false;
    for (auto it = document->values.begin(); it != document->values.end(); ++it)
        map.insert(it.key(), toVariant(it.value()));
    for (auto it = document->others.begin(); it != document->others.end(); ++it)
        map.insert(it.key(), QVariant::fromValue(QJsonValue(it.value())));
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
    SettingsValues values;
    QJsonObject others;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (auto value = fromVariant(it.value()))
            values.insert(it.key(), *value);
        else if (it.value().typeId() == QMetaType::QJsonValue)
            others.insert(it.key(), it.value().toJsonValue());
    }
    return device.write(SettingsJson::write(values, others)) >= 0;
}

QString standardFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Tamberlyn/Corvexa.json";
}

// What stands at the path when it is not a regular file (following links); empty for a regular
// file or nothing at all.
QString specialFileKind(const QString& filePath) {
    struct stat status {};
    if (::stat(QFile::encodeName(filePath).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("a socket");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a directory");
    return QStringLiteral("not a file");
}

void moveAsideIfDamaged(const QString& filePath) {
    QFile file(filePath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const bool damaged = file.size() > UserSettingsStore::largestFileSize ||
                         !SettingsJson::decode(file.readAll()).has_value();
    file.close();
    if (!damaged)
        return;
    // A copy kept earlier is never overwritten, even one kept within the same second.
    const QFileInfo info(filePath);
    const QString stem = info.absolutePath() + "/" + info.completeBaseName() + ".damaged-" +
                         QDateTime::currentDateTimeUtc().toString("yyyyMMddTHHmmss");
    QString aside = stem + ".json";
    for (int copy = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++copy)
        aside = stem + "-" + QString::number(copy) + ".json";
    QFile::rename(filePath, aside);
}

} // namespace

QSettings::Format UserSettingsStore::jsonFormat() {
    static const QSettings::Format format = QSettings::registerFormat("json", readJson, writeJson);
    return format;
}

UserSettingsStore::UserSettingsStore() : UserSettingsStore(standardFilePath()) {}

UserSettingsStore::UserSettingsStore(const QString& filePath) : filePath_(filePath) {
    if (const QString kind = specialFileKind(filePath); !kind.isEmpty()) {
        fileProblem_ = QStringLiteral("cannot write or read %1: it is %2, not a regular file; "
                                      "settings last only until the program ends")
                           .arg(filePath, kind);
        return;
    }
    moveAsideIfDamaged(filePath);
    settings_ = std::make_unique<QSettings>(filePath, jsonFormat());
}

UserSettingsStore::~UserSettingsStore() = default;

void UserSettingsStore::remove(const QString& key) {
    if (!settings_) {
        memory_.remove(key);
        reportWriteFailure();
        return;
    }
    settings_->remove(key);
    sync();
}

bool UserSettingsStore::writeFailed() const {
    return writeFailed_;
}

void UserSettingsStore::setWriteFailureObserver(std::function<void()> observer) {
    writeFailureObserver_ = std::move(observer);
}

void UserSettingsStore::sync() {
    settings_->sync();
    // QSettings keeps the first error it met, so once failed this stays failed; the observer
    // hears of every failed write all the same.
    if (settings_->status() != QSettings::NoError)
        reportWriteFailure();
}

void UserSettingsStore::reportWriteFailure() {
    writeFailed_ = true;
    if (writeFailureObserver_)
        writeFailureObserver_();
}

QString UserSettingsStore::fileProblem() const {
    return fileProblem_;
}

QStringList UserSettingsStore::keys() const {
    QStringList keys = settings_ ? settings_->allKeys() : memory_.keys();
    keys.sort();
    return keys;
}

QString UserSettingsStore::filePath() const {
    return filePath_;
}

std::optional<SettingsValue> UserSettingsStore::value(const QString& key) const {
    if (!settings_)
        return memory_.contains(key) ? std::optional(memory_.value(key)) : std::nullopt;
    if (!settings_->contains(key))
        return std::nullopt;
    return fromVariant(settings_->value(key));
}

void UserSettingsStore::setValue(const QString& key, const SettingsValue& value) {
    if (!settings_) {
        memory_.insert(key, value);
        reportWriteFailure();
        return;
    }
    settings_->setValue(key, toVariant(value));
    sync();
}
