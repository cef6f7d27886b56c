#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// How an entry identity is written inside the stored choice. Identity types used with the
// default store provide a specialisation.
template <typename ID> struct DefaultLocationIdentityCoding;

template <> struct DefaultLocationIdentityCoding<QString> {
    static QJsonValue encode(const QString& id) { return id; }
    static std::optional<QString> decode(const QJsonValue& value) {
        if (!value.isString())
            return std::nullopt;
        return value.toString();
    }
};

// The user's default location: a recent entry, or the device's position at launch.
// Stored as {"currentLocation":{}} or {"recent":{"_0":ID}}.
template <typename ID> class DefaultLocationChoice {
public:
    static DefaultLocationChoice recent(ID id) { return DefaultLocationChoice(std::move(id)); }
    static DefaultLocationChoice currentLocation() { return DefaultLocationChoice(std::nullopt); }

    bool isCurrentLocation() const { return !recent_; }
    const std::optional<ID>& recentID() const { return recent_; }

    bool operator==(const DefaultLocationChoice&) const = default;

    QByteArray toJson() const {
        QJsonObject outer;
        if (recent_)
            outer.insert(QStringLiteral("recent"),
                         QJsonObject{{QStringLiteral("_0"),
                                      DefaultLocationIdentityCoding<ID>::encode(*recent_)}});
        else
            outer.insert(QStringLiteral("currentLocation"), QJsonObject{});
        return QJsonDocument(outer).toJson(QJsonDocument::Compact);
    }

    // None unless the outer object holds exactly one of the two cases.
    static std::optional<DefaultLocationChoice> fromJson(const QByteArray& json) {
        const QJsonDocument document = QJsonDocument::fromJson(json);
        if (!document.isObject())
            return std::nullopt;
        const QJsonObject outer = document.object();
        const bool hasRecent = outer.contains(QStringLiteral("recent"));
        const bool hasCurrent = outer.contains(QStringLiteral("currentLocation"));
        if (hasRecent == hasCurrent)
            return std::nullopt;
        if (hasCurrent) {
            if (!outer.value(QStringLiteral("currentLocation")).isObject())
                return std::nullopt;
            return currentLocation();
        }
        const QJsonValue payload = outer.value(QStringLiteral("recent"));
        if (!payload.isObject())
            return std::nullopt;
        auto id = DefaultLocationIdentityCoding<ID>::decode(payload.toObject().value(QStringLiteral("_0")));
        if (!id)
            return std::nullopt;
        return recent(std::move(*id));
    }

private:
    explicit DefaultLocationChoice(std::optional<ID> recent) : recent_(std::move(recent)) {}
    std::optional<ID> recent_; // none: the current location
};
