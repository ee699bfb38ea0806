#pragma once

#include "geometry/base/Point_2D.h"

#include <cmath>
#include <random>
#include <vector>

// A clockwise ring around (cx, cy) of the given mean radius whose radius
// waves seven times round, with a little noise: two of them, offset, cross a
// few dozen times at any vertex count.
inline std::vector<Vexa_runtimecore::Geometry::Point_2D> wavy_star(
    int vertices, double cx, double cy, double phase, unsigned seed, double radius = 100)
{
    constexpr double pi = 3.14159265358979323846;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-1e-3, 1e-3);
    std::vector<Vexa_runtimecore::Geometry::Point_2D> ring;
    ring.reserve(std::size_t(vertices));
    for (int i = 0; i < vertices; ++i) {
        const double angle = -2 * pi * i / vertices;
        const double r = radius * (1 + 0.2 * std::sin(7 * angle + phase) + jitter(random));
        ring.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    return ring;
}
