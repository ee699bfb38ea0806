#pragma once

#include "geometry/base/vertex_semantics.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Vexa_runtimecore::Geometry {

// The element rules of the attribute streams: conversion from the doubles that
// generic geometry code passes, the persistence code of each element type, and
// the per-element hash step.
namespace stream_elements {

template <typename T>
constexpr int persistence();
template <>
constexpr int persistence<float>()
{
    return Persistence::float32;
}
template <>
constexpr int persistence<double>()
{
    return Persistence::float64;
}
template <>
constexpr int persistence<std::int32_t>()
{
    return Persistence::int32;
}
template <>
constexpr int persistence<std::int64_t>()
{
    return Persistence::int64;
}
template <>
constexpr int persistence<std::int8_t>()
{
    return Persistence::int8;
}

// Truncation toward zero; NaN and values beyond the type's range give the most
// negative value (a plain cast would be undefined there).
template <typename I>
I truncate(double x)
{
    constexpr double top = -double(std::numeric_limits<I>::min()); // 2^(bits - 1), exact
    if (x > -top - 1.0 && x < top)
        return static_cast<I>(x);
    return std::numeric_limits<I>::min();
}

template <typename T>
T from_double(double x)
{
    if constexpr (std::is_same_v<T, double>)
        return x;
    else if constexpr (std::is_same_v<T, float>)
        return static_cast<float>(x);
    else if constexpr (std::is_same_v<T, std::int8_t>)
        // The low byte of the 32-bit truncation, so NaN gives 0.
        return static_cast<std::int8_t>(static_cast<std::uint8_t>(std::uint32_t(truncate<std::int32_t>(x)) & 0xFFu));
    else
        return truncate<T>(x);
}

inline std::int32_t fold_word(std::uint32_t h)
{
    return std::int32_t(h & 0x7FFFFFFFu);
}

inline std::int32_t hash_step(std::int32_t h, std::int8_t v)
{
    return fold_word(std::uint32_t(h) * 33u + std::uint32_t(std::int32_t(v)));
}

inline std::int32_t hash_step(std::int32_t h, std::int32_t v)
{
    const std::uint32_t u = std::uint32_t(h);
    return fold_word((u << 6) + (u >> 2) + std::uint32_t(v) + 0x1f8a1eedu);
}

inline std::int32_t hash_step(std::int32_t h, std::int64_t v)
{
    const std::uint64_t u = std::uint64_t(v);
    return fold_word(std::uint32_t(h) ^ std::uint32_t(u) ^ std::uint32_t(u >> 32));
}

inline std::int32_t hash_step(std::int32_t h, double v)
{
    std::int64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return hash_step(h, bits);
}

inline std::int32_t hash_step(std::int32_t h, float v)
{
    return hash_step(h, double(v));
}

inline bool same_or_both_nan(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The largest difference two elements of an integer type can have.
template <typename I>
constexpr double largest_difference()
{
    return double(std::numeric_limits<I>::max()) - double(std::numeric_limits<I>::min());
}

// Whether a and b lie within tolerance of each other. Floating elements are
// compared in double precision. Integer elements compare their exact distance
// with the truncated tolerance; a tolerance at or beyond the largest possible
// distance matches every pair (keeping only its low bits, as the narrow
// conversion would, could turn a huge tolerance into a small or negative one).
template <typename T>
bool within(T a, T b, double tolerance)
{
    if constexpr (std::is_floating_point_v<T>) {
        const double x = a;
        const double y = b;
        return std::fabs(x - y) <= tolerance || (std::isnan(x) && std::isnan(y));
    } else {
        if (std::isnan(tolerance))
            return a == b && from_double<T>(tolerance) == 0;
        if (tolerance >= largest_difference<T>())
            return true;
        const double whole = std::trunc(tolerance);
        if (whole < 0.0)
            return false;
        const std::uint64_t limit = std::uint64_t(whole);
        const std::uint64_t distance
            = a > b ? std::uint64_t(a) - std::uint64_t(b) : std::uint64_t(b) - std::uint64_t(a);
        return distance <= limit;
    }
}

} // namespace stream_elements
} // namespace Vexa_runtimecore::Geometry
