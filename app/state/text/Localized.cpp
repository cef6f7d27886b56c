#include "app/state/text/Localized.h"

#include "core/text/TextTables.h"

QString localized(const QString& key, const QString& locale) {
    if (locale != QLatin1String("en") && locale != QLatin1String("es"))
        return key;
    const QString text = TextTables::lookup(QStringLiteral("app"), locale, key);
    return text.isNull() ? key : text;
}
