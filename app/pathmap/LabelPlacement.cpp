#include "app/pathmap/LabelPlacement.h"

#include <algorithm>
#include <numeric>

namespace LabelPlacement {

std::vector<Placed> place(const std::vector<Label>& labels, const Box& area) {
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&labels](std::size_t a, std::size_t b) {
        return labels[a].priority < labels[b].priority;
    });
    // Every label's symbols are kept clear, whether or not its text finds a place.
    std::vector<Box> taken;
    for (const Label& label : labels)
        taken.insert(taken.end(), label.symbols.begin(), label.symbols.end());
    std::vector<Placed> placed;
    for (const std::size_t index : order) {
        for (const Box& candidate : labels[index].places) {
            if (!candidate.inside(area))
                continue;
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const Box& box) {
                return box.intersects(candidate);
            });
            if (free) {
                taken.push_back(candidate);
                placed.push_back({index, candidate});
                break;
            }
        }
    }
    return placed;
}

std::vector<Box> around(double x, double y, double width, double height, double gap) {
    return {
        {x + gap, y - height / 2, width, height},               // right
        {x + gap * 0.7, y - gap * 0.7 - height, width, height}, // above right
        {x + gap * 0.7, y + gap * 0.7, width, height},          // below right
        {x - gap - width, y - height / 2, width, height},       // left
        {x - width / 2, y - gap - height, width, height},       // above
        {x - width / 2, y + gap, width, height},                // below
    };
}

} // namespace LabelPlacement
