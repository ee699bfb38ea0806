/*
 * Charges vertices to a pass's fixed budget; after one refusal even smaller requests are refused.
 */
#include "map_renderer/grids/Grid_output.h"

namespace Vexa_runtimecore::Map_renderer {

bool Grid_output::take_vertices(std::size_t count)
{
    if (incomplete_ || count > max_vertices - vertices_) {
        incomplete_ = true;
        return false;
    }
    vertices_ += count;
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
