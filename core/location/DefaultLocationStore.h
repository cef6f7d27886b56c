#pragma once

#include "core/location/DefaultLocationChoice.h"
#include "platform/settings/SettingsStore.h"

#include <QList>
#include <QString>
#include <optional>

// The default-location choice persisted under one settings key. Every read goes to the settings
// store, so two stores over the same key always agree. A value that does not decode reads as no
// default and stays until the next write.
template <typename ID> class DefaultLocationStore {
public:
    using Choice = DefaultLocationChoice<ID>;

    DefaultLocationStore(SettingsStore& defaults, QString key)
        : defaults_(&defaults), key_(std::move(key)) {}

    const QString& key() const { return key_; }

    std::optional<Choice> choice() const {
        const auto data = defaults_->data(key_);
        if (!data)
            return std::nullopt;
        return Choice::fromJson(*data);
    }

    void setChoice(const std::optional<Choice>& choice) {
        if (choice)
            defaults_->setData(key_, choice->toJson());
        else
            defaults_->remove(key_);
    }

    bool isCurrentLocation() const {
        const auto current = choice();
        return current && current->isCurrentLocation();
    }

    std::optional<ID> recentID() const {
        const auto current = choice();
        return current ? current->recentID() : std::nullopt;
    }

    bool isDefault(const ID& id) const {
        const auto recent = recentID();
        return recent && *recent == id;
    }

    void setCurrentLocation() { setChoice(Choice::currentLocation()); }
    void setRecent(const ID& id) { setChoice(Choice::recent(id)); }
    void clear() { setChoice(std::nullopt); }

    void moveDefault(const ID& from, const ID& to) {
        if (isDefault(from))
            setRecent(to);
    }

    // Clears a recent default whose entry is gone; true when it did.
    bool reconcile(const QList<ID>& existing) {
        const auto recent = recentID();
        if (!recent || existing.contains(*recent))
            return false;
        clear();
        return true;
    }

private:
    SettingsStore* defaults_;
    QString key_;
};
