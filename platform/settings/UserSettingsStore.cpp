#include "platform/settings/UserSettingsStore.h"

#include "platform/settings/SettingsJson.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
    auto values = SettingsJson::decode(device.readAll());
    if (!values)
        return false;
    for (auto it = values->begin(); it != values->end(); ++it)
        map.insert(it.key(), toVariant(it.value()));
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
    SettingsValues values;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (auto value = fromVariant(it.value()))
            values.insert(it.key(), *value);
    }
    return device.write(SettingsJson::encode(values)) >= 0;
}

QString standardFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Tamberlyn/Corvexa.json";
}

void moveAsideIfDamaged(const QString& filePath) {
    QFile file(filePath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const bool damaged = !SettingsJson::decode(file.readAll()).has_value();
    file.close();
    if (!damaged)
        return;
    const QFileInfo info(filePath);
    const QString aside = info.absolutePath() + "/" + info.completeBaseName() + ".damaged-" +
                          QDateTime::currentDateTimeUtc().toString("yyyyMMddTHHmmss") + ".json";
    QFile::rename(filePath, aside);
}

} // namespace

QSettings::Format UserSettingsStore::jsonFormat() {
    static const QSettings::Format format = QSettings::registerFormat("json", readJson, writeJson);
    return format;
}

UserSettingsStore::UserSettingsStore() : UserSettingsStore(standardFilePath()) {}

UserSettingsStore::UserSettingsStore(const QString& filePath) {
    moveAsideIfDamaged(filePath);
    settings_ = std::make_unique<QSettings>(filePath, jsonFormat());
}

UserSettingsStore::~UserSettingsStore() = default;

void UserSettingsStore::remove(const QString& key) {
    settings_->remove(key);
    settings_->sync();
}

QStringList UserSettingsStore::keys() const {
    QStringList keys = settings_->allKeys();
    keys.sort();
    return keys;
}

QString UserSettingsStore::filePath() const { return settings_->fileName(); }

std::optional<SettingsValue> UserSettingsStore::value(const QString& key) const {
    if (!settings_->contains(key))
        return std::nullopt;
    return fromVariant(settings_->value(key));
}

void UserSettingsStore::setValue(const QString& key, const SettingsValue& value) {
    settings_->setValue(key, toVariant(value));
    settings_->sync();
}
