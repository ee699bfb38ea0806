#pragma once

#include "geometry/base/Envelope_2D.h"

// A box with its four sides as given, neither ordered nor emptied: the label
// helpers' own normalising is what the tests look at.
inline Vexa_runtimecore::Geometry::Envelope_2D raw_box(double xmin, double ymin, double xmax, double ymax)
{
    Vexa_runtimecore::Geometry::Envelope_2D b;
    b.xmin = xmin;
    b.ymin = ymin;
    b.xmax = xmax;
    b.ymax = ymax;
    return b;
}
