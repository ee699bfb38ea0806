#pragma once

#include "geometry/containers/Inline_array.h"
#include "geometry/overlay/Cut_part.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;
class Polyline;

// Cuts the cuttee wherever the cutter crosses it (and, with consider_touch,
// where it only touches it) and appends the parts, path by path, each with
// its side of the cutter: left or right of it, along it where the two
// overlap, undetermined where two parts in a row claim the same side, and
// uncut for a path the cutter does not cut. Parts of zero length are left
// out. Returns the cracked and clustered shape holding both polylines, whose
// handles the parts' positions name; null for an empty cuttee, which comes
// back as one uncut part. Curves in either polyline throw Internal_error.
std::shared_ptr<Edit_shape> cut_polyline(bool consider_touch, const Polyline& cuttee, const Polyline& cutter,
    Inline_array<Cut_part, 1>& parts, double tolerance);

} // namespace Vexa_runtimecore::Geometry
