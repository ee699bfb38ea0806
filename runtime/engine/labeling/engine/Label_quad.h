#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Labeling {

// A rectangle of a label footprint, screen units with y up: its corners
// counterclockwise (for a straight label bottom-left, bottom-right,
// top-right, top-left), so the interior lies left of every edge 0->1, 1->2,
// 2->3, 3->0.
struct Label_quad
{
    Geometry::Point_2D corners[4];
};

// The quad over the segment p0->p1, `height` along its left normal (straight
// up when p0 = p1).
Label_quad quad_on_baseline(Geometry::Point_2D p0, Geometry::Point_2D p1, double height);

// The least and greatest x and y of the corners.
Geometry::Envelope_2D quad_envelope(const Label_quad& quad);

// Corners 0 and 1 share their y or their x: the quad is its own envelope.
bool is_axis_aligned(const Label_quad& quad);

} // namespace Vexa_runtimecore::Labeling
