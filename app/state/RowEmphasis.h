#pragma once

#include "app/state/CountdownRowSpecs.h"

#include <optional>
#include <vector>

// Which countdown rows stand out at a given moment: the row of the next event is emphasised,
// the rows of events already reached are dimmed, the others are drawn as usual. The main
// window's rows and the field display ask the same question, so they always agree.
enum class RowEmphasis { past, next, later };

// The index of the first row whose instant is still ahead (strictly after now), if any. Rows
// come in time order (rowSpecs), so every row before it has been reached.
std::optional<std::size_t> nextRowIndex(const std::vector<RowSpec>& rows, Instant now);

// One entry per row, in order.
std::vector<RowEmphasis> rowEmphasis(const std::vector<RowSpec>& rows, Instant now);
