#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_path;

// Densifies a multipath of straight segments holding x and y only, reading
// its position stream directly: no segment or point objects. Each segment
// longer than max_segment_length (which must be positive) is split into
// ceil(length / max_segment_length) equal pieces; paths with fewer than two
// vertices have no segment and are left out. The tracker is polled before
// each inserted point. A result that would pass 2^31 - 1 vertices throws
// Invalid_argument before anything is built.
std::shared_ptr<Geometry> densify_straight_walk(
    const Multi_path& input, double max_segment_length, Progress_tracker* progress_tracker);

} // namespace Vexa_runtimecore::Geometry
