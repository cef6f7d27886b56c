#pragma once

#include "app/state/SettingsKeys.h"
#include "platform/settings/SettingsValue.h"

#include <QString>
#include <optional>
#include <variant>

class SettingsStore;

// Settings values written as text, for the command-line front end: what "settings set" stores
// and what "settings get" and "settings list" print.
namespace SettingsText {

// The value to store for text under a key of the given kind, or a one-line reason why the text
// does not fit that kind:
//   text              the text as given
//   truth value       "true" or "false"
//   JSON object/array JSON text whose top level is of that kind, stored as its UTF-8 bytes
//   dictionary        a JSON object whose members are all strings
std::variant<SettingsValue, QString> parse(SettingsKind kind, const QString& text);

// What the application reads under key, as text: truth values as "true"/"false", data as its
// UTF-8 text, a dictionary as a compact JSON object. None when the key holds no value or a
// value of another kind (which the application treats as absent).
std::optional<QString> read(const SettingsStore& store, const SettingsKeyInfo& key);

void write(SettingsStore& store, const QString& key, const SettingsValue& value);

} // namespace SettingsText
