#pragma once

#include "geometry/base/Envelope_2D.h"

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// The extent a map display shows: one envelope, or two when the extent is
// split at the edge of a world that wraps around. Each envelope is
// normalised or empty; second is empty when count is 1.
struct Envelope_2D_pair
{
    Geometry::Envelope_2D first;
    Geometry::Envelope_2D second;
    std::int32_t count = 1;
};

// Whether two pairs are the same extent: equal counts, equal first
// envelopes and, for two envelopes, equal second ones, by
// Envelope_2D::equals (exact bounds, two empty envelopes equal). With a count
// of 1 the second envelopes are not looked at.
bool envelope_pair_equals(const Envelope_2D_pair& a, const Envelope_2D_pair& b);

} // namespace Vexa_runtimecore::Geodatabase
