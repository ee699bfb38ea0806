#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

// The extent moved into the primary world of width W and split where it
// crosses the antimeridian: one or two extents. A width that is not a
// positive finite number leaves the extent as it is.
std::vector<Geometry::Envelope_2D> split_at_antimeridian(const Geometry::Envelope_2D& extent, double world_width);

// Appends the geometry when its envelope (grown by a proper margins extent)
// meets the view, and a translated clone for every other world copy whose
// shifted envelope meets it; true when the list is not empty afterwards.
bool add_wrap_around_copies(std::vector<std::shared_ptr<Geometry::Geometry>>& copies,
    const std::shared_ptr<Geometry::Geometry>& geometry, double world_width, const Geometry::Envelope_2D& view,
    const Geometry::Envelope_2D& margins);

// x wrapped into (-w/2, w/2] as points wrap into one world; unchanged for a
// width that is not positive.
double wrap_into_world(double x, double world_width);

// The index of the step of the given size nearest to the value; 0 for a step
// that is not positive.
int nearest_step_index(double value, double step);

// The display's dots per inch, process-wide: 96 unless a map was created
// with another positive value.
double display_dpi();
// Non-positive values give 96.
void set_display_dpi(double dpi);

} // namespace Vexa_runtimecore::Map_renderer
