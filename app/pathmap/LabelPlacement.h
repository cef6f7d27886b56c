#pragma once

#include <cstddef>
#include <vector>

// Where the labels of a map go: each label is tried at its candidate places in order, and the
// first that overlaps no label already placed and no symbol is taken; a label none of whose
// places is free is left out. Labels are taken in order of priority, so the lower ones give
// way. Plain geometry in pixels (x right, y down); the caller measures the texts.
namespace LabelPlacement {

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool intersects(const Box& other) const {
        return left < other.right() && other.left < right() && top < other.bottom() &&
               other.top < bottom();
    }
    bool inside(const Box& other) const {
        return left >= other.left && top >= other.top && right() <= other.right() &&
               bottom() <= other.bottom();
    }
};

struct Label {
    int priority = 0;         // lower first: observer 0, nearest point 1, …
    std::vector<Box> places;  // where the label may go, best first
    std::vector<Box> symbols; // what the label names: no other label may cover it
};

struct Placed {
    std::size_t label = 0; // index into the labels given
    Box box;
};

// The labels that fit inside `area`, each at its place; in order of priority (ties keep the
// given order).
std::vector<Placed> place(const std::vector<Label>& labels, const Box& area);

// The usual candidate places around a point for a label of this size: right, above right,
// below right, left, above, below; `gap` pixels from the point.
std::vector<Box> around(double x, double y, double width, double height, double gap);

} // namespace LabelPlacement
