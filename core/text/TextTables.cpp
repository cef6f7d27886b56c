#include "core/text/TextTables.h"

#include <QHash>
#include <QTranslator>
#include <memory>

namespace {

struct Table {
    const char* set;
    const char* context;
};
constexpr Table tableSets[] = {
    {"app", "Corvexa"}, {"ui", "TamberlynUI"}, {"core", "TamberlynCore"}};
constexpr const char* languages[] = {"en", "es"};

class Tables {
  public:
    Tables() {
        for (const Table& table : tableSets) {
            for (const char* language : languages) {
                auto translator = std::make_unique<QTranslator>();
                const QString path = QStringLiteral(":/i18n/%1/%1_%2.qm").arg(table.set, language);
                if (translator->load(path))
                    translators_.insert(
                        QString(table.set) + "_" + language,
                        {std::shared_ptr<QTranslator>(std::move(translator)), table.context});
            }
        }
    }

    QString lookup(const QString& set, const QString& language, const QString& key) const {
        auto it = translators_.constFind(set + "_" + language);
        if (it == translators_.constEnd())
            return {};
        const QString text = it->translator->translate(it->context, key.toUtf8().constData());
        return text.isEmpty() ? QString() : text;
    }

    bool hasSet(const QString& set) const {
        for (const char* language : languages) {
            if (translators_.contains(set + "_" + language))
                return true;
        }
        return false;
    }

  private:
    struct Entry {
        std::shared_ptr<QTranslator> translator;
        const char* context;
    };
    QHash<QString, Entry> translators_;
};

} // namespace

namespace TextTables {

namespace {
const Tables& tables() {
    static const Tables loaded;
    return loaded;
}
} // namespace

QString lookup(const QString& set, const QString& language, const QString& key) {
    return tables().lookup(set, language, key);
}

bool hasSet(const QString& set) {
    return tables().hasSet(set);
}

} // namespace TextTables
