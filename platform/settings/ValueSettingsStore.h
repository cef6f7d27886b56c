#pragma once

#include "platform/settings/SettingsStore.h"
#include "platform/settings/SettingsValue.h"

// The typed reads and writes of SettingsStore over one untyped value per key; the concrete stores
// only keep the values.
class ValueSettingsStore : public SettingsStore {
public:
    std::optional<QString> string(const QString& key) const override;
    bool boolean(const QString& key) const override;
    bool hasValue(const QString& key) const override;
    std::optional<QByteArray> data(const QString& key) const override;
    std::optional<StringDictionary> stringDictionary(const QString& key) const override;

    void setString(const QString& key, const QString& value) override;
    void setBoolean(const QString& key, bool value) override;
    void setData(const QString& key, const QByteArray& value) override;
    void setStringDictionary(const QString& key, const StringDictionary& value) override;

    std::optional<bool> systemBoolean(const QString& key) const override;

protected:
    virtual std::optional<SettingsValue> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const SettingsValue& value) = 0;

private:
    template <typename T> std::optional<T> valueOf(const QString& key) const {
        auto stored = value(key);
        if (!stored)
            return std::nullopt;
        if (const T* typed = std::get_if<T>(&*stored))
            return *typed;
        return std::nullopt;
    }
};

// Values in memory only: the store of the tests.
class MemorySettingsStore final : public ValueSettingsStore {
public:
    void remove(const QString& key) override { values_.remove(key); }
    QStringList keys() const override { return values_.keys(); }
    const SettingsValues& values() const { return values_; }

protected:
    std::optional<SettingsValue> value(const QString& key) const override;
    void setValue(const QString& key, const SettingsValue& value) override {
        values_.insert(key, value);
    }

private:
    SettingsValues values_;
};
