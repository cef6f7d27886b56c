#pragma once

#include <QStringList>
#include <functional>

// The user's preferred languages, most preferred first ("es-MX", "en-US", ...), as the desktop
// reports them: QLocale::system().uiLanguages(), which reads LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG. Read afresh on every call, so a changed list takes effect at the next redraw.
namespace PreferredLanguages {

QStringList system();

// Makes system() report what source returns, so that tests can pose as any user; an empty
// function brings back the desktop's list. Main thread only.
void setSource(std::function<QStringList()> source);

} // namespace PreferredLanguages
