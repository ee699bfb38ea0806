/*
 * Turns accepted polylines and polygons into a stream of markers, asking transformation_for_path()
 * for one at a time. Between calls paths_ holds the geometry and path at hand and markers_ the
 * number given on it, so next() resumes where it stopped.
 */
#include "cim_rasterizer/operators/Path_transformation_cursor.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

Path_transformation_cursor::Path_transformation_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, bool accept_polygons, bool accept_polylines)
    : input_(std::move(input))
    , accept_polygons_(accept_polygons)
    , accept_polylines_(accept_polylines)
{ }

bool Path_transformation_cursor::accepts(const Geometry::Geometry& geometry) const
{
    if (geometry.is_empty())
        return false;
    const int type = geometry.get_type();
    return (type == Geometry::Geometry_type::Polyline && accept_polylines_)
        || (type == Geometry::Geometry_type::Polygon && accept_polygons_);
}

std::shared_ptr<Geometry::Transformation_2D> Path_transformation_cursor::next()
{
    for (;;) {
        if (!paths_.geometry()) {
            const auto geometry = input_->next();
            if (!geometry)
                return nullptr;
            if (!accepts(*geometry))
                continue;
            paths_.start(std::static_pointer_cast<Geometry::Multi_path>(geometry));
            markers_ = 0;
            // A repeat request left over from the previous geometry would make advance() stay at
            // index -1, before the first path.
            repeat_path = false;
        }
        while (paths_.advance(repeat_path))
            if (auto result = transformation_for_path(paths_.geometry(), paths_.path_index())) {
                // The marker that fills the quota is still returned; with the geometry released,
                // the following call pulls new input.
                if (++markers_ == max_markers_per_geometry) {
                    paths_.finish();
                    repeat_path = false;
                }
                return result;
            }
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
