/*
 * Turns geometries one at a time as they are asked for. Each call of next pulls from the input
 * until something can be returned, and rotated builds the turned copy, so the input's own objects
 * keep their coordinates. The id is stored at each pull, so it matches the geometry that next has
 * just returned.
 */
#include "cim_rasterizer/operators/Operator_rotate_cursor.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Transformation_2D.h"
#include "geometry/model/Geometry.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace Gt = Geometry::Geometry_type;

Operator_rotate_cursor::Operator_rotate_cursor(std::shared_ptr<Geometry::Geometry_cursor> input, double angle)
    : input_(std::move(input))
    , angle_(angle)
{ }

std::shared_ptr<Geometry::Geometry> Operator_rotate_cursor::rotated(const Geometry::Geometry& geometry) const
{
    const Geometry::Envelope_2D envelope = Geometry::envelope_2D_of(geometry);
    const double cx = (envelope.xmin + envelope.xmax) / 2;
    const double cy = (envelope.ymin + envelope.ymax) / 2;
    const double a = angle_ / 180 * M_PI;
    const double cos_a = std::cos(a);
    const double sin_a = std::sin(a);
    Geometry::Transformation_2D rotation;
    rotation.xx = cos_a;
    rotation.xy = -sin_a;
    // The shifts keep the centre in place. With centre (2, 1) and 90 degrees, xd is 2 - 0 + 1 = 3
    // and yd is 1 - 0 - 2 = -1, so (2, 1) maps to (-1 + 3, 2 - 1), itself again.
    rotation.xd = cx - cx * cos_a + cy * sin_a;
    rotation.yx = sin_a;
    rotation.yy = cos_a;
    rotation.yd = cy - cy * cos_a - cx * sin_a;
    std::shared_ptr<Geometry::Geometry> copy = geometry.clone();
    copy->apply_transformation(rotation);
    return copy;
}

std::shared_ptr<Geometry::Geometry> Operator_rotate_cursor::next()
{
    while (auto geometry = input_->next()) {
        geometry_id_ = input_->get_geometry_id();
        if (geometry->is_empty())
            continue;
        switch (geometry->get_type()) {
        case Gt::Point:
            return geometry;
        case Gt::Multi_point:
        case Gt::Polyline:
        case Gt::Polygon:
            return rotated(*geometry);
        default:
            // Leaves only the switch; the loop then pulls the next geometry.
            break;
        }
    }
    return nullptr;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
