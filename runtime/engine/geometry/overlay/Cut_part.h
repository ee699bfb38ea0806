#pragma once

#include <limits>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Polyline;

// One part of a polyline cut by another (cut_polyline). Positions name the
// cut shape's handles: the path, the vertex starting the segment concerned
// and the parameter on it; unset positions are -1 handles and NaN.
struct Cut_part
{
    // Sides of the cutter, seen along its direction.
    static constexpr int left = 0;
    static constexpr int right = 1;
    static constexpr int along = 2;
    static constexpr int undetermined = 3;
    static constexpr int uncut = 4;

    struct Position
    {
        int path = -1;
        int vertex = -1;
        double parameter = std::numeric_limits<double>::quiet_NaN();
    };

    std::shared_ptr<Polyline> geometry;
    int side = uncut;
    Position cuttee_end;
    // The side code in force where the part starts.
    int start_side = uncut;
    Position cuttee_start;
    Position cutter_end;
    Position cutter_start;
};

} // namespace Vexa_runtimecore::Geometry
