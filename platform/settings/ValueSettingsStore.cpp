#include "platform/settings/ValueSettingsStore.h"

std::optional<QString> ValueSettingsStore::string(const QString& key) const {
    return valueOf<QString>(key);
}

bool ValueSettingsStore::boolean(const QString& key) const {
    return valueOf<bool>(key).value_or(false);
}

bool ValueSettingsStore::hasValue(const QString& key) const { return value(key).has_value(); }

std::optional<QByteArray> ValueSettingsStore::data(const QString& key) const {
    return valueOf<QByteArray>(key);
}

std::optional<SettingsStore::StringDictionary>
ValueSettingsStore::stringDictionary(const QString& key) const {
    return valueOf<StringDictionary>(key);
}

void ValueSettingsStore::setString(const QString& key, const QString& value) {
    setValue(key, SettingsValue{value});
}

void ValueSettingsStore::setBoolean(const QString& key, bool value) {
    setValue(key, SettingsValue{value});
}

void ValueSettingsStore::setData(const QString& key, const QByteArray& value) {
    setValue(key, SettingsValue{value});
}

void ValueSettingsStore::setStringDictionary(const QString& key, const StringDictionary& value) {
    setValue(key, SettingsValue{value});
}

std::optional<bool> ValueSettingsStore::systemBoolean(const QString& key) const {
    return valueOf<bool>(key);
}

std::optional<SettingsValue> MemorySettingsStore::value(const QString& key) const {
    auto it = values_.constFind(key);
    if (it == values_.constEnd())
        return std::nullopt;
    return *it;
}
