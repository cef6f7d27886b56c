#pragma once

#include <QString>
#include <concepts>

// An entry of a recents list: something with an identity, an editable name and a position.
// `keepIdentity(existing)` is optional: an entry type that has it lets a new entry take over
// identity data of the stored entry it replaces; without it nothing is taken over.
template <typename T>
concept CoordinateRecent = std::copyable<T> && requires(T entry, const T& other) {
    typename T::ID;
    requires std::equality_comparable<typename T::ID>;
    { other.id() } -> std::convertible_to<typename T::ID>;
    { entry.name } -> std::convertible_to<QString>;
    requires std::assignable_from<decltype((entry.name)), QString>;
    { other.latitude } -> std::convertible_to<double>;  // degrees
    { other.longitude } -> std::convertible_to<double>; // degrees
    { other.sameCoordinates(other) } -> std::same_as<bool>;
    { other.withCoordinates(other) } -> std::same_as<T>;
};

template <CoordinateRecent T> void keepIdentity(T& entry, const T& existing) {
    if constexpr (requires { entry.keepIdentity(existing); })
        entry.keepIdentity(existing);
}
