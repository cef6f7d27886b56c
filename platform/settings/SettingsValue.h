#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <variant>

// One stored value. The kinds are kept apart so that a text "true" never reads as a truth value.
using SettingsValue = std::variant<QString, bool, QByteArray, QMap<QString, QString>>;
using SettingsValues = QMap<QString, SettingsValue>;
