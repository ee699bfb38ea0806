#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// The shift that brings a layer's extent to the horizontal and vertical
// codes of a text-placement step (h: 0 left, 1 centre, 2 right, 3 justify;
// v: 0 top, 1 centre, 2 baseline, 3 bottom). Markers, texts and groups read
// justify and baseline differently.
Geometry::Point_2D marker_step_shift(const Geometry::Envelope_2D& extent, int h, int v);
Geometry::Point_2D text_step_shift(const Geometry::Envelope_2D& extent, int h, int v);
Geometry::Point_2D group_step_shift(const Geometry::Envelope_2D& extent, int h, int v);

} // namespace Vexa_runtimecore::Cim_rasterizer
