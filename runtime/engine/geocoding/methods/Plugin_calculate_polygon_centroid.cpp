/*
 * Reduces a geometry to one point, copied from a point or computed from the envelope of anything
 * else.
 */
#include "geocoding/methods/Plugin_calculate_polygon_centroid.h"

#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/locator_spatial_reference.h"
#include "geocoding/methods/method_arguments.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"

#include <cmath>

namespace Vexa_runtimecore::Geocoding {

void Plugin_calculate_polygon_centroid::set_parameters(
    Property_set& parameters, const Character_tables* /*tables*/, const Field_index_map* /*field_index*/)
{
    read_locator_spatial_reference(parameters);
}

void Plugin_calculate_polygon_centroid::evaluate(Value_buffer& arguments, Property_set* /*context*/, Variant& result)
{
    result = Variant();
    require_argument_count(arguments, 1);
    const auto geometry = read_argument(arguments, 0).get_geometry();
    if (!geometry)
        return;
    // NaN stands for "no position found" and is tested once at the end.
    double x = std::nan("");
    double y = std::nan("");
    if (geometry->get_type() == Geometry::Geometry_type::Point) {
        const auto& point = static_cast<const Geometry::Point&>(*geometry);
        // An empty point raises an exception, whereas another shape whose envelope is NaN leaves
        // the result empty.
        if (point.is_empty())
            throw Geometry::Empty_geometry_exception();
        x = point.get_x();
        y = point.get_y();
    } else {
        const Geometry::Envelope_2D envelope = Geometry::envelope_2D_of(*geometry);
        if (!std::isnan(envelope.xmin)) {
            // Halving the sum gives the middle: xmin 2 and xmax 6 yield 4. Vertices inside the
            // envelope have no influence.
            x = (envelope.xmin + envelope.xmax) * 0.5;
            y = (envelope.ymin + envelope.ymax) * 0.5;
        }
    }
    // The explicit conversion to the base pointer makes the Variant from a Geometry pointer, not a
    // Point one.
    if (!std::isnan(x) && !std::isnan(y))
        result = Variant(std::shared_ptr<Geometry::Geometry>(std::make_shared<Geometry::Point>(x, y)));
}

} // namespace Vexa_runtimecore::Geocoding
