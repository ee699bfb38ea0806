/*
 * Keeps one tessellator for the whole process and forwards contours to it.
 */
#include "labeling/placement/polygon_tessellation.h"

#include <atomic>

namespace Vexa_runtimecore::Labeling {

namespace {

std::atomic<Polygon_tessellation>& registered_tessellation()
{
    // Being local, it is constructed on first use, even by a registration during static
    // initialization.
    static std::atomic<Polygon_tessellation> tessellation { nullptr };
    return tessellation;
}

} // namespace

void set_polygon_tessellation(Polygon_tessellation tessellation)
{
    registered_tessellation().store(tessellation);
}

std::vector<Triangle_2D> tessellate_polygon(const std::vector<std::vector<Geometry::Point_2D>>& contours)
{
    // Loaded once, so the null test and the call see the same pointer during a concurrent store.
    const auto tessellation = registered_tessellation().load();
    return tessellation ? tessellation(contours) : std::vector<Triangle_2D> {};
}

} // namespace Vexa_runtimecore::Labeling
