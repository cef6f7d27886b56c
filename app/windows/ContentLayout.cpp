#include "app/windows/ContentLayout.h"

#include <algorithm>

namespace ContentLayout {

bool isWide(double width) {
    return width >= 820;
}

double fitScale(double width, double height, const Measurements& m) {
    if (width <= 0 || height <= 0 || m.sectionsHeight <= 0)
        return 1;
    const double fixed = m.sectionsHeight + m.noteHeight + 32;
    if (isWide(width)) {
        const double needed = std::max(fixed, m.stackedRows.height());
        const double scale = height / needed;
        return scale >= 1 ? 1 : scale;
    }
    const QSizeF rows = width >= m.sideBySideRows.width() ? m.sideBySideRows : m.stackedRows;
    if (rows.height() + fixed <= height)
        return 1;
    if (m.sideBySideRows.width() <= 0)
        return 1;
    const double byHeight = height / (fixed + m.sideBySideRows.height());
    const double byWidth = width / m.sideBySideRows.width();
    return byHeight < 1 ? std::min(byWidth, byHeight) : std::min(byWidth, 1.0);
}

namespace {
double fillScale(QSizeF measured, QSizeF space, std::optional<double> maxScale) {
    if (!(measured.width() > 0 && measured.height() > 0))
        return 1;
    double scale = std::min(space.height() / measured.height(), space.width() / measured.width());
    scale = std::max(scale, 1.0);
    if (maxScale)
        scale = std::min(scale, *maxScale);
    return scale;
}
} // namespace

RowsArrangement arrangeRows(QSizeF sideBySide, QSizeF stacked, QSizeF space,
                            std::optional<double> maxScale) {
    const double a = fillScale(sideBySide, space, maxScale);
    const double b = fillScale(stacked, space, maxScale);
    if (b > a + 0.05 || sideBySide.width() > space.width())
        return {true, b};
    return {false, a};
}

} // namespace ContentLayout
