#include "app/windows/QuitGuard.h"

#include <QPointer>
#include <vector>

namespace QuitGuard {

namespace {

struct Entry {
    QPointer<QObject> owner;
    Check check;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

} // namespace

void setCheck(QObject* owner, Check check) {
    std::erase_if(entries(), [owner](const Entry& e) { return !e.owner || e.owner == owner; });
    if (check)
        entries().push_back({owner, std::move(check)});
}

bool mayQuit() {
    std::erase_if(entries(), [](const Entry& e) { return !e.owner; });
    // A copy: a check may open a dialog whose event loop changes the list.
    const std::vector<Entry> checks = entries();
    for (const Entry& entry : checks) {
        if (entry.owner && !entry.check())
            return false;
    }
    return true;
}

} // namespace QuitGuard
