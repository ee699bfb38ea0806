#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Multi_path;
class Polyline;
class Spatial_reference;

// The polyline or polygon with the stretch between the reshaper's first and
// last crossing of it replaced by the reshaper between them: a polyline
// keeps its head and tail (two paths joined by the reshaper become one), a
// polygon ring is closed by whichever arc gives the larger ring and the
// polygon is simplified. Null when the reshaper does not cross twice. A
// reshaper of more than one path: Not_implemented.
std::shared_ptr<Multi_path> reshape_multi_path(const std::shared_ptr<Multi_path>& geometry, const Polyline& reshaper,
    const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress);

} // namespace Vexa_runtimecore::Geometry
