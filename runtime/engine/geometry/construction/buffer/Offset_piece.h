#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

// One element of a raw offset curve, chained to its neighbours in a ring.
struct Offset_piece
{
    static constexpr int cut_out = 0;
    static constexpr int segment = 1;
    static constexpr int arc = 2;
    static constexpr int join = 4;

    Point_2D start;
    Point_2D end;
    // An arc turns around it; a segment is offset from it; NaN for a join.
    Point_2D centre;
    int next = -1;
    int previous = -1;
    int kind = cut_out;
};

} // namespace Vexa_runtimecore::Geometry
