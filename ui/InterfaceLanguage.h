#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The interface language as the host last announced it. What the library shows outside the
// host's own windows and keeps open across a language switch (alerts, questions) relabels itself
// from its keys when the host announces another language.
namespace InterfaceLanguage {

// Called by the host at start and after every switch.
void announce(const std::optional<QString>& locale);
// The last announced language; none before the first announcement.
std::optional<std::optional<QString>> announced();
// Runs relabel with the new language at every later announcement, for as long as owner lives.
void follow(QObject* owner, std::function<void(const std::optional<QString>&)> relabel);

} // namespace InterfaceLanguage
