/*
 * Empties and sizes the record; trees are asked for their size, while the raster's was stored when
 * it was set.
 */
#include "geometry/multi_vertex/Geometry_accelerators.h"

#include "geometry/index/Quad_tree_impl.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Vexa_runtimecore::Geometry {

void Geometry_accelerators::clear()
{
    quad_tree_.reset();
    path_quad_tree_.reset();
    raster_.reset();
    raster_memory_size_ = 0;
}

int Geometry_accelerators::estimate_memory_size() const
{
    // Summed in 64 bits so that a total beyond int is capped below instead of overflowing.
    std::int64_t size = std::int64_t(sizeof(*this)) + raster_memory_size_;
    for (const auto* tree : { &quad_tree_, &path_quad_tree_ })
        if (*tree)
            size += (*tree)->estimate_memory_size();
    return int(std::min<std::int64_t>(size, std::numeric_limits<int>::max()));
}

} // namespace Vexa_runtimecore::Geometry
