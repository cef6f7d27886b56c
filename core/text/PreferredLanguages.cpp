#include "core/text/PreferredLanguages.h"

#include <QLocale>

namespace PreferredLanguages {

namespace {
std::function<QStringList()>& source() {
    static std::function<QStringList()> current;
    return current;
}
} // namespace

QStringList system() {
    if (source())
        return source()();
    return QLocale::system().uiLanguages();
}

void setSource(std::function<QStringList()> newSource) {
    source() = std::move(newSource);
}

} // namespace PreferredLanguages
