#pragma once

#include <QString>

// Place names come from people, settings files and place searches. None needs more than a few
// dozen characters; one of megabytes makes every label that shows it crawl, so each is cut to
// this length where it enters the program.
namespace PlaceName {

inline constexpr qsizetype maximumLength = 200;

// The name, cut to `length` characters (maximumLength unless told) without splitting a
// surrogate pair.
inline QString capped(const QString& name, qsizetype length = maximumLength) {
    if (name.size() <= length)
        return name;
    if (length > 0 && name.at(length - 1).isHighSurrogate())
        --length;
    return name.left(length);
}

} // namespace PlaceName
