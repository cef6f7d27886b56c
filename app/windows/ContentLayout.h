#pragma once

#include <QSizeF>
#include <optional>

// The sizing rules of the main window's content, apart from the widgets so they can be checked.
namespace ContentLayout {

// The sections column's fixed width in the wide arrangement.
inline constexpr double sectionsWidth = 520;
// The rows never grow past 20/13 of their base size in the main window.
inline constexpr double rowsMaxScale = 20.0 / 13.0;

// Wide (sections beside the rows) from 820 points on, narrow (one column) below.
bool isWide(double width);

struct Measurements {
    double sectionsHeight = 0; // 0 until measured
    double noteHeight = 0;
    QSizeF sideBySideRows; // the rows side by side at scale 1
    QSizeF stackedRows;    // the rows stacked at scale 1
};

// The factor, at most 1, by which the whole content shrinks to fit width × height.
double fitScale(double width, double height, const Measurements& measured);

// How the countdown rows fill the space they get: stacked or side by side, and how much larger
// than their base size (at least 1, at most maxScale).
struct RowsArrangement {
    bool stacked = false;
    double scale = 1;
    bool operator==(const RowsArrangement&) const = default;
};
RowsArrangement arrangeRows(QSizeF sideBySide, QSizeF stacked, QSizeF space,
                            std::optional<double> maxScale);

} // namespace ContentLayout
