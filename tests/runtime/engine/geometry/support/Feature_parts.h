#pragma once

#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

// An engine geometry as simple features see it, for the tests' WKT text and
// the comparison of results: what WKT writes and what the geometry peer's
// normal form reorders. Closing vertices are written out, and a polygon's
// rings are grouped into polygons, each exterior ring (positive area, the
// engine's clockwise) with the holes that follow it.
struct Feature_parts
{
    struct Vertex
    {
        double x;
        double y;
        double z; // NaN without z
    };
    using Vertex_list = std::vector<Vertex>;

    enum class Kind { point, multi_point, lines, areas };

    Kind kind = Kind::point;
    bool has_z = false;
    // point and multi_point: one list of one vertex per point; lines: one
    // list per path; areas: per polygon its exterior ring, then its holes.
    std::vector<std::vector<Vertex_list>> parts;

    // Points, multipoints, polylines and polygons of straight segments;
    // anything else throws std::invalid_argument, since WKT here has no form
    // for it.
    static Feature_parts of(const Vexa_runtimecore::Geometry::Geometry& g);
};
