#pragma once

#include "geometry/base/Point_2D.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// A coastline-like island: rings whose radius takes a damped random walk
// around a circle, so the boundary is ragged at every scale but each ring,
// being star-shaped about its centre, stays simple. The outer ring is
// clockwise; three lakes, counter-clockwise, sit half-way out at thirds of a
// turn. The walk is bounded so that a lake never reaches the shore.
struct Coastline
{
    std::vector<std::vector<Vexa_runtimecore::Geometry::Point_2D>> rings;
};

inline std::vector<Vexa_runtimecore::Geometry::Point_2D> coastline_ring(
    int vertices, double cx, double cy, double radius, double spread, bool clockwise, std::mt19937& random)
{
    constexpr double pi = 3.14159265358979323846;
    std::uniform_real_distribution<double> step(-0.25 * spread, 0.25 * spread);
    std::vector<Vexa_runtimecore::Geometry::Point_2D> ring;
    ring.reserve(std::size_t(vertices));
    double walk = 0;
    for (int i = 0; i < vertices; ++i) {
        walk = std::clamp(0.9 * walk + step(random), -spread, spread);
        const double angle = (clockwise ? -2 : 2) * pi * i / vertices;
        const double r = radius * (1 + walk);
        ring.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    return ring;
}

// An island of about the given number of vertices: seven tenths on the
// shore, a tenth on each lake.
inline Coastline coastline(int vertices, double cx, double cy, unsigned seed, double radius = 100)
{
    constexpr double pi = 3.14159265358979323846;
    std::mt19937 random(seed);
    const int lake_vertices = std::max(vertices / 10, 4);
    Coastline island;
    island.rings.push_back(coastline_ring(vertices - 3 * lake_vertices, cx, cy, radius, 0.25, true, random));
    for (int lake = 0; lake < 3; ++lake) {
        const double angle = 2 * pi * lake / 3 + 0.3 * seed;
        island.rings.push_back(coastline_ring(lake_vertices, cx + 0.45 * radius * std::cos(angle),
            cy + 0.45 * radius * std::sin(angle), 0.15 * radius, 0.3, false, random));
    }
    return island;
}
