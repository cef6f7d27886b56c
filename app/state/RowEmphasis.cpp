/*
 * Sorts countdown rows into past, next and later by comparing each target with now, relying on the
 * rows being in time order.
 */
#include "app/state/RowEmphasis.h"

std::optional<std::size_t> nextRowIndex(const std::vector<RowSpec>& rows, Instant now) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].target > now)
            return i;
    }
    return std::nullopt;
}

std::vector<RowEmphasis> rowEmphasis(const std::vector<RowSpec>& rows, Instant now) {
    const std::optional<std::size_t> next = nextRowIndex(rows, now);
    std::vector<RowEmphasis> emphasis;
    emphasis.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Only one row is next: at 10, targets 10, 20 and 20 give past, next and later.
        if (next && i == *next)
            emphasis.push_back(RowEmphasis::next);
        else if (rows[i].target <= now)
            emphasis.push_back(RowEmphasis::past);
        else
            emphasis.push_back(RowEmphasis::later);
    }
    return emphasis;
}
