/*
 * Filters the input down to polylines and returns a clone of each, so reversing never alters the
 * input's own geometry.
 */
#include "cim_rasterizer/operators/Operator_reverse_cursor.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

Operator_reverse_cursor::Operator_reverse_cursor(std::shared_ptr<Geometry::Geometry_cursor> input, bool reverse)
    : input_(std::move(input))
    , reverse_(reverse)
{ }

std::shared_ptr<Geometry::Geometry> Operator_reverse_cursor::next()
{
    while (const auto geometry = input_->next()) {
        // Taken before the filter, while the input still stands at this geometry; a skipped one's
        // id is overwritten in the next round.
        geometry_id_ = input_->get_geometry_id();
        if (geometry->is_empty() || geometry->get_type() != Geometry::Geometry_type::Polyline)
            continue;
        std::shared_ptr<Geometry::Geometry> copy = geometry->clone();
        // The cast relies on the Polyline check above.
        if (reverse_)
            static_cast<Geometry::Multi_path&>(*copy).reverse_all_paths();
        return copy;
    }
    return nullptr;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
