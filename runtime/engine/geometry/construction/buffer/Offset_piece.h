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
    int next = -1;
    int kind = cut_out;
    // The index of the ring vertex an arc turns around, -1 for the others:
    // a long ring's pieces are many, and a position would make each a
    // third larger.
    int centre = -1;
};

} // namespace Vexa_runtimecore::Geometry
