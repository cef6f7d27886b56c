#pragma once

#include <QObject>
#include <functional>

// Lets work that must not be cut short (a running camera sequence) have its say before the
// application quits, however quitting was asked for: Quit in any window's menu, Ctrl+Q,
// SIGTERM or SIGINT. Main thread only.
namespace QuitGuard {

// Asked before quitting; true lets it go on (having asked the user, if it had to). One check
// per owner, dropped with the owner.
using Check = std::function<bool()>;
void setCheck(QObject* owner, Check check);

// Every check in turn; false as soon as one holds quitting back.
bool mayQuit();

} // namespace QuitGuard
