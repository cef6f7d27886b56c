#pragma once

#include "platform/settings/SettingsValue.h"

#include <QByteArray>
#include <optional>

// The file format of the settings store: one JSON object whose members are the keys.
//   text          -> JSON string
//   truth value   -> JSON true/false
//   data          -> {"data": "<base64>"}
//   dictionary    -> {"dictionary": {"k": "v", ...}}
// Anything else in the file (other JSON kinds, malformed members) is dropped member by member;
// a file that is not a JSON object at all does not decode.
namespace SettingsJson {
std::optional<SettingsValues> decode(const QByteArray& bytes);
QByteArray encode(const SettingsValues& values);
} // namespace SettingsJson
