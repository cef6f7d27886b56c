/*
 * Builds the interface texts for one catalog entry by filling localized patterns. The title gets
 * its type word from localizedTypeName, while the Saros line is built separately from three
 * optional numbers. The functions keep no state, so a change of language only needs another call.
 */
#include "app/eclipse/EclipseDisplayText.h"

#include "app/state/text/Localized.h"

QString localizedTypeName(const EclipseElements& eclipse, const QString& locale) {
    static const struct {
        const char* type;
        const char* key;
    } names[] = {
        {"Total", "eclipseType.total"},
        {"Annular", "eclipseType.annular"},
        {"Hybrid", "eclipseType.hybrid"},
        {"Partial", "eclipseType.partial"},
    };
    for (const auto& name : names) {
        if (eclipse.type == name.type)
            return localized(QString::fromLatin1(name.key), locale);
    }
    return QString::fromStdString(eclipse.type);
}

QString eclipseTitle(const EclipseElements& eclipse, const QString& locale) {
    // Both markers are filled in one arg call, so a "%1" inside the type text would not be
    // replaced in turn.
    return localized(QStringLiteral("content.eclipseTitle"), locale)
        .arg(localizedTypeName(eclipse, locale), QString::fromStdString(eclipse.date));
}

std::optional<QString> sarosLine(const EclipseElements& eclipse, const QString& locale) {
    // The test is for presence, so a stored 0 still counts as known.
    if (!eclipse.sarosSeries || !eclipse.sarosMember || !eclipse.sarosTotal)
        return std::nullopt;
    return localized(QStringLiteral("content.sarosLine"), locale)
        .arg(QString::number(*eclipse.sarosSeries), QString::number(*eclipse.sarosMember),
             QString::number(*eclipse.sarosTotal));
}
