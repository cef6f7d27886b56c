#pragma once

#include "app/eclipse/solver/Instant.h"
#include "app/eclipse/solver/LocalCircumstances.h"

#include <QString>
#include <vector>

// One countdown row to show: the main window's rows view and corvexa-cli's countdown both
// build their rows from this list, so they always agree on the set, order and wording.
struct RowSpec {
    QString id; // "c1", "c2", "max", "c3", "c4" or "sun"
    QString label;
    QString tooltip;
    Instant target;

    bool operator==(const RowSpec&) const = default;
};

// Every event of the eclipse in time order, texts in the interface locale ("en" or "es"). The
// sunrise or sunset row goes before the first row that is strictly later.
std::vector<RowSpec> rowSpecs(const LocalCircumstances& circumstances, const QString& locale);

// The rows worth counting down to: all of them when showBelowHorizonTimers is on; otherwise the
// sunrise/sunset row plus the rows whose instant falls in the part of the eclipse with the Sun
// up (ends included), and none of those when the Sun stays below the horizon throughout.
std::vector<RowSpec> visibleRowSpecs(const LocalCircumstances& circumstances,
                                     const QString& locale, bool showBelowHorizonTimers);
