#pragma once

#include <type_traits>

// How every map of every skeleton sends a point: the program-wide system type.
enum class SystemType { linear = 0, sinusoidal = 1, juliaLinear = 2, formula = 3 };

extern SystemType systemType;

// Calls body(std::integral_constant<SystemType, T>{}) for the concrete type t, so that a loop
// written once runs with the system type fixed at compile time. Unknown values select the Julia
// map, as apply does.
template <typename Body> decltype(auto) withSystemType(SystemType t, Body&& body) {
    switch (t) {
    case SystemType::linear:
        return body(std::integral_constant<SystemType, SystemType::linear>{});
    case SystemType::sinusoidal:
        return body(std::integral_constant<SystemType, SystemType::sinusoidal>{});
    case SystemType::formula:
        return body(std::integral_constant<SystemType, SystemType::formula>{});
    default:
        return body(std::integral_constant<SystemType, SystemType::juliaLinear>{});
    }
}
