/*
 * Builds the countdown rows from solved circumstances in two steps. One function pushes the
 * contacts and the maximum in their natural order, then slots the sunrise or sunset row in by
 * time. The other takes that full list and, unless told to keep everything, removes rows that fall
 * while the Sun is down. Neither keeps any state, so the same circumstances and locale give the
 * same rows.
 */
#include "app/state/CountdownRowSpecs.h"

#include "app/state/text/Localized.h"

#include <algorithm>

std::vector<RowSpec> rowSpecs(const LocalCircumstances& c, const QString& locale) {
    const auto text = [&locale](const char* key) {
        return localized(QString::fromUtf8(key), locale);
    };
    std::vector<RowSpec> rows;
    rows.push_back({QStringLiteral("c1"), text("Partial Begins (C1)"),
                    text("First Contact — the Moon's disk first touches the Sun's edge; the "
                         "partial eclipse begins."),
                    c.firstContact});
    if (c.centralPhase == CentralPhaseKind::none) {
        rows.push_back({QStringLiteral("max"), text("Maximum Eclipse"),
                        text("Greatest Eclipse — the greatest fraction of the Sun's diameter is "
                             "covered at this location."),
                        c.maximumEclipse});
    } else {
        const QString name = text(c.centralPhase == CentralPhaseKind::total
                                      ? "content.centralName.totality"
                                      : "content.centralName.annularity");
        // A missing contact falls back to the maximum's instant, so a central eclipse still has
        // all its rows and they stay in time order.
        rows.push_back({QStringLiteral("c2"), text("content.row.centralBeginLabel").arg(name),
                        text("content.tooltip.c2").arg(name.toLower()),
                        c.secondContact.value_or(c.maximumEclipse)});
        rows.push_back({QStringLiteral("max"), text("Maximum Eclipse"),
                        text("Greatest Eclipse — the Moon is closest to the center of the Sun's "
                             "disk as seen from this location."),
                        c.maximumEclipse});
        rows.push_back({QStringLiteral("c3"), text("content.row.centralEndLabel").arg(name),
                        text("content.tooltip.c3").arg(name.toLower()),
                        c.thirdContact.value_or(c.maximumEclipse)});
    }
    rows.push_back({QStringLiteral("c4"), text("Partial Ends (C4)"),
                    text("Fourth Contact — the Moon's disk leaves the Sun's edge; the partial "
                         "eclipse ends."),
                    c.fourthContact});

    const SunVisibility& sun = c.sunVisibility;
    const bool rises = sun.kind == SunVisibility::Kind::rises;
    // The instant is optional, so it is tested before it is dereferenced below.
    if ((rises || sun.kind == SunVisibility::Kind::sets) && sun.instant) {
        const Instant t = *sun.instant;
        RowSpec row{QStringLiteral("sun"), text(rises ? "content.row.sunRises" : "content.row.sunSets"),
                    text(rises ? "content.tooltip.sunRises" : "content.tooltip.sunSets"), t};
        // The search relies on the rows already being in ascending order. With targets 100, 200
        // and 300 and the Sun's instant at 200, it stops at 300, so the Sun's row lands after the
        // one it ties with. If no row is later, it goes last.
        const auto later =
            std::find_if(rows.begin(), rows.end(), [t](const RowSpec& r) { return r.target > t; });
        rows.insert(later, std::move(row));
    }
    return rows;
}

std::vector<RowSpec> visibleRowSpecs(const LocalCircumstances& c, const QString& locale,
                                     bool showBelowHorizonTimers) {
    std::vector<RowSpec> rows = rowSpecs(c, locale);
    if (showBelowHorizonTimers)
        return rows;
    // The Sun's row is exempted by its id, so it stays whatever sunIsUpAt answers for its own
    // instant. The remaining rows keep their order.
    std::erase_if(rows, [&c](const RowSpec& row) {
        return row.id != QLatin1String("sun") && !c.sunIsUpAt(row.target);
    });
    return rows;
}
