#include "ui/InterfaceLanguage.h"

namespace {

class Announcer : public QObject {
    Q_OBJECT
  public:
    static Announcer& shared() {
        static Announcer announcer;
        return announcer;
    }
    std::optional<std::optional<QString>> locale;

  signals:
    void announced(const std::optional<QString>& locale);
};

} // namespace

namespace InterfaceLanguage {

void announce(const std::optional<QString>& locale) {
    Announcer::shared().locale = locale;
    emit Announcer::shared().announced(locale);
}

std::optional<std::optional<QString>> announced() {
    return Announcer::shared().locale;
}

void follow(QObject* owner, std::function<void(const std::optional<QString>&)> relabel) {
    QObject::connect(&Announcer::shared(), &Announcer::announced, owner, std::move(relabel));
}

} // namespace InterfaceLanguage

#include "InterfaceLanguage.moc"
