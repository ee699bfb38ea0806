/*
 * Decides from the remembered last query whether a view needs a new one, and records resolution
 * changes. needs_requery only reads the state and compares with last_query_resolution;
 * set_query_resolution replaces resolution alone.
 */
#include "map_renderer/labels/Query_state.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr double epsilon = 0x1p-52;

} // namespace

bool needs_requery(const Query_state& state, const Geometry::Envelope_2D& view, double resolution)
{
    const Geometry::Envelope_2D& query = state.envelope;
    if (view.xmin >= query.xmin && query.xmax >= view.xmax && view.ymin >= query.ymin && query.ymax >= view.ymax) {
        if (std::fabs(resolution - state.last_query_resolution) < std::fabs(resolution) * epsilon)
            return false;
        // With ratio 0.5 and a last query at 10, resolution 6 keeps the result and 4 asks again.
        if (!(resolution < state.ratio * state.last_query_resolution))
            return false;
    }
    return true;
}

bool set_query_resolution(Query_state& state, double resolution)
{
    const double stored = state.resolution;
    state.resolution = resolution;
    if (std::isnan(stored))
        return false;
    const double change = std::fabs(stored - resolution);
    // Without the first test, storing 0 over 0 would count as a change, since 0 >= 0.
    return change > 0 && change >= std::fabs(stored) * epsilon;
}

} // namespace Vexa_runtimecore::Map_renderer
