/*
 * Pulls geometries from the input until a polygon yields a centre, then returns a translation to
 * that centre plus the offset. The scale applies to the offsets alone, since the centre already
 * comes from the geometry. Geometries without a usable centre are passed over, so null means that
 * the input has ended. The same transformation object is filled each time, and a caller must use
 * it before asking for the next.
 */
#include "cim_rasterizer/operators/Operator_polygon_center_cursor.h"

#include "cim_rasterizer/model/Marker_placement.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/operators/label_point/Operator_label_point.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

Operator_polygon_center_cursor::Operator_polygon_center_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Marker_placement& placement, double scale)
    : input_(std::move(input))
    , offset_x_(placement.get_double(offset_x_property) * scale)
    , offset_y_(placement.get_double(offset_y_property) * scale)
    , method_(placement.get_int(method_property))
{ }

Operator_polygon_center_cursor::~Operator_polygon_center_cursor() = default;

std::shared_ptr<Geometry::Transformation_2D> Operator_polygon_center_cursor::next()
{
    while (const auto geometry = input_->next()) {
        if (geometry->is_empty() || geometry->get_type() != Geometry::Geometry_type::Polygon)
            continue;
        Geometry::Point_2D center;
        // A box from (0,0) to (10,4) has its centre at (5,2); with an offset of (1,0) the marker
        // goes to (6,2). This point can lie outside a concave polygon. Any method value but
        // bounding_box_center takes the label point.
        if (method_ == bounding_box_center) {
            Geometry::Envelope_2D envelope;
            geometry->query_envelope_2D(envelope);
            if (envelope.is_empty())
                continue;
            center = { (envelope.xmin + envelope.xmax) / 2, (envelope.ymin + envelope.ymax) / 2 };
        } else {
            // Looked up on first use and then shared by all cursors of this class.
            static const auto labeller = std::static_pointer_cast<Geometry::Operator_label_point>(
                Geometry::Operator_factory_local::get_instance()->get_operator(Geometry::Operator_type::Label_point));
            const auto point = labeller->execute(geometry, nullptr);
            if (!point || point->is_empty() || point->get_type() != Geometry::Geometry_type::Point)
                continue;
            center = static_cast<const Geometry::Point&>(*point).get_xy();
        }
        *transformation = { 1, 0, center.x + offset_x_, 0, 1, center.y + offset_y_ };
        return transformation;
    }
    return nullptr;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
