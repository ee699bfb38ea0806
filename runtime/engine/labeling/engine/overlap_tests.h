#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "labeling/engine/Label_footprint.h"

namespace Vexa_runtimecore::Labeling {

class Extent;

// Conflict tests of label footprints in screen units. With a wrap width W
// above 0 a footprint sticking out over the world's left edge (-W/2) is
// compared once more, shifted by one period.

// Label against label; touching axis-aligned boxes overlap.
bool overlaps(const Label_footprint& a, const Label_footprint& b, double wrap_width);
// Label against an axis-aligned box.
bool overlaps_envelope(const Label_footprint& footprint, const Geometry::Envelope_2D& box, double wrap_width);
// Label against the disk of `radius` around `point` (strictly nearer).
bool near_point(const Label_footprint& footprint, Geometry::Point_2D point, double radius, double wrap_width);
// Separating axes of two counterclockwise convex quads; touching separates.
bool quads_overlap(const Label_quad& a, const Label_quad& b);
// Strictly inside: points on an edge are outside.
bool quad_contains(const Label_quad& quad, Geometry::Point_2D point);
// The footprint's envelope lies wholly inside the view.
bool inside_view(const Label_footprint& footprint, const Extent& view);

} // namespace Vexa_runtimecore::Labeling
