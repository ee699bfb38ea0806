#pragma once

#include "geometry/base/Envelope_2D.h"

#include <limits>

namespace Vexa_runtimecore::Map_renderer {

// What a feature layer remembers of its last query to decide whether a new
// view needs another.
struct Query_state
{
    double ratio = 1.0;
    Geometry::Envelope_2D envelope;
    // NaN until the first set_query_resolution.
    double resolution = std::numeric_limits<double>::quiet_NaN();
    double last_query_resolution = std::numeric_limits<double>::quiet_NaN();
};

// False when the view lies inside the last query's envelope and the
// resolution has not changed, or has not shrunk below the ratio times the
// last query's; true otherwise.
bool needs_requery(const Query_state& state, const Geometry::Envelope_2D& view, double resolution);

// Stores the resolution; true when a stored number changed by at least its
// own magnitude times 2^-52 (false on the first call).
bool set_query_resolution(Query_state& state, double resolution);

} // namespace Vexa_runtimecore::Map_renderer
