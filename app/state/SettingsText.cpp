#include "app/state/SettingsText.h"

#include "platform/settings/SettingsStore.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace SettingsText {

namespace {

std::variant<QJsonDocument, QString> decodeJson(const QString& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON: %1 at offset %2")
            .arg(error.errorString())
            .arg(error.offset);
    return document;
}

std::variant<SettingsValue, QString> parseDictionary(const QString& text) {
    auto decoded = decodeJson(text);
    if (auto* reason = std::get_if<QString>(&decoded))
        return *reason;
    const QJsonDocument& document = std::get<QJsonDocument>(decoded);
    if (!document.isObject())
        return QStringLiteral("expects a JSON object of strings");
    SettingsStore::StringDictionary dictionary;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return QStringLiteral("the member \"%1\" is not a string").arg(it.key());
        dictionary.insert(it.key(), it.value().toString());
    }
    return SettingsValue(dictionary);
}

} // namespace

std::variant<SettingsValue, QString> parse(SettingsKind kind, const QString& text) {
    switch (kind) {
    case SettingsKind::Text:
        return SettingsValue(text);
    case SettingsKind::TruthValue:
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            return SettingsValue(text == QLatin1String("true"));
        return QStringLiteral("expects true or false");
    case SettingsKind::JsonObject:
    case SettingsKind::JsonArray: {
        auto decoded = decodeJson(text);
        if (auto* reason = std::get_if<QString>(&decoded))
            return *reason;
        const bool wantsObject = kind == SettingsKind::JsonObject;
        const QJsonDocument& document = std::get<QJsonDocument>(decoded);
        if (wantsObject ? !document.isObject() : !document.isArray())
            return wantsObject ? QStringLiteral("expects a JSON object")
                               : QStringLiteral("expects a JSON array");
        // The text as typed: it decodes to the same document, and nothing is rounded on the way.
        return SettingsValue(text.toUtf8());
    }
    case SettingsKind::StringDictionary:
        return parseDictionary(text);
    }
    return QStringLiteral("unknown kind");
}

std::optional<QString> read(const SettingsStore& store, const SettingsKeyInfo& key) {
    const QString name = key.name;
    switch (key.kind) {
    case SettingsKind::Text:
        return store.string(name);
    case SettingsKind::TruthValue: {
        // boolean() reads false for every other kind, so rule those out first.
        const bool holdsTruthValue = store.hasValue(name) && !store.string(name) &&
                                     !store.data(name) && !store.stringDictionary(name);
        if (!holdsTruthValue)
            return std::nullopt;
        return store.boolean(name) ? QStringLiteral("true") : QStringLiteral("false");
    }
    case SettingsKind::JsonObject:
    case SettingsKind::JsonArray:
        if (auto bytes = store.data(name))
            return QString::fromUtf8(*bytes);
        return std::nullopt;
    case SettingsKind::StringDictionary: {
        auto dictionary = store.stringDictionary(name);
        if (!dictionary)
            return std::nullopt;
        QJsonObject object;
        for (auto it = dictionary->begin(); it != dictionary->end(); ++it)
            object.insert(it.key(), it.value());
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
    }
    return std::nullopt;
}

void write(SettingsStore& store, const QString& key, const SettingsValue& value) {
    std::visit(
        [&](const auto& stored) {
            using T = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<T, QString>)
                store.setString(key, stored);
            else if constexpr (std::is_same_v<T, bool>)
                store.setBoolean(key, stored);
            else if constexpr (std::is_same_v<T, QByteArray>)
                store.setData(key, stored);
            else
                store.setStringDictionary(key, stored);
        },
        value);
}

} // namespace SettingsText
