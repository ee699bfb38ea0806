/*
 * Walks the input geometries and gives out one translation per point. Both next and
 * next_with_anchor draw from next_point, so they share one position in the input and a point taken
 * by one is not seen by the other. A multipoint is held in multipoint_ over several calls until
 * its points or the cap run out, and only then is the input asked again. The translation is
 * written into one reused object, so a caller must be done with it before the next call.
 */
#include "cim_rasterizer/operators/Operator_on_point_cursor.h"

#include "cim_rasterizer/model/Marker_placement.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

Operator_on_point_cursor::Operator_on_point_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement)
    : input_(std::move(input))
    , offset_x_(placement.get_double(offset_x_property))
    , offset_y_(placement.get_double(offset_y_property))
{ }

Operator_on_point_cursor::~Operator_on_point_cursor() = default;

bool Operator_on_point_cursor::next_point(Geometry::Point_2D& point)
{
    for (;;) {
        // point_index_ rests at -1 between multipoints, so the increment before the test lands on
        // point 0 first; the reset below restores that for the next one.
        if (multipoint_) {
            // The cap holds for a multipoint as for any geometry.
            if (++point_index_ < multipoint_->get_point_count() && point_index_ < max_markers_per_geometry) {
                point = multipoint_->get_xy(point_index_);
                return true;
            }
            multipoint_.reset();
            point_index_ = -1;
        }
        const auto geometry = input_->next();
        if (!geometry)
            return false;
        if (geometry->is_empty())
            continue;
        switch (geometry->get_type()) {
        case Geometry::Geometry_type::Point:
            point = static_cast<const Geometry::Point&>(*geometry).get_xy();
            return true;
        case Geometry::Geometry_type::Multi_point:
            multipoint_ = std::static_pointer_cast<Geometry::Multi_point>(geometry);
            break;
        default:
            return false;
        }
    }
}

std::shared_ptr<Geometry::Transformation_2D> Operator_on_point_cursor::translation(double x, double y)
{
    *transformation = { 1, 0, x, 0, 1, y };
    return transformation;
}

// For a point (5,7) and an offset of (1,2) this gives the translation (6,9), while
// next_with_anchor gives (1,2) and the anchor (5,7).
std::shared_ptr<Geometry::Transformation_2D> Operator_on_point_cursor::next()
{
    Geometry::Point_2D point;
    if (!next_point(point))
        return nullptr;
    return translation(point.x + offset_x_, point.y + offset_y_);
}

std::shared_ptr<Geometry::Transformation_2D> Operator_on_point_cursor::next_with_anchor(Geometry::Point_2D& anchor)
{
    if (!next_point(anchor))
        return nullptr;
    return translation(offset_x_, offset_y_);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
