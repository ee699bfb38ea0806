#include "map_renderer/grids/mgrs_texts.h"

#include "common/errors/Exception.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

std::vector<std::string> mgrs_texts(
    const Geometry::Spatial_reference& reference, const std::vector<Geometry::Point_2D>& points)
{
    try {
        return reference.to_military_grid(points, 0, 0, false, false);
    } catch (const Geometry::Geometry_exception& e) {
        std::fprintf(
            stderr, "Error calculating MGRS labels: error_code=%d reason=%s\n", e.code(), "Geometry exception");
    } catch (const Common::Exception& e) {
        // Points the reference cannot take back to lon/lat fail before the
        // conversion: the same report with the engine's own reason.
        std::fprintf(stderr, "Error calculating MGRS labels: error_code=%d reason=%s\n", e.code(), e.what());
    }
    return {};
}

} // namespace Vexa_runtimecore::Map_renderer
