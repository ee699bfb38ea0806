#include "geocoding/common/nearest_location.h"

#include "geocoding/common/shape_placement.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Proximity_2D_result.h"
#include "geometry/model/Point.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/proximity/Operator_proximity_2D.h"
#include "geometry/topology_operators/relational/Operator_simple_relation.h"

#include <algorithm>
#include <exception>

namespace Vexa_runtimecore::Geocoding {
namespace {

using Geometry::Point_2D;

template <typename Operator>
std::shared_ptr<Operator> factory_operator(Geometry::Operator_type type)
{
    return std::dynamic_pointer_cast<Operator>(Geometry::Operator_factory_local::get_instance()->get_operator(type));
}

double point_distance(int kind, const Point_2D& point, const Point_2D& location, double radius)
{
    if (kind == 2)
        return distance_planar(location, point);
    double distance = distance_geographic(location, point);
    if (location.x - radius < -180)
        distance = std::min(distance, distance_geographic({ location.x + 360, location.y }, point));
    if (location.x + radius > 180)
        distance = std::min(distance, distance_geographic({ location.x - 360, location.y }, point));
    return distance;
}

} // namespace

bool update_nearest(int kind, const std::shared_ptr<Geometry::Geometry>& geometry, const Point_2D& location,
    const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference, double& best,
    std::shared_ptr<Geometry::Point>& nearest, double radius)
{
    if (!geometry || geometry->is_empty())
        return false;
    double distance;
    if (geometry->get_type() == Geometry::Geometry_type::Point) {
        distance = point_distance(kind, static_cast<const Geometry::Point&>(*geometry).get_xy(), location, radius);
    } else {
        try {
            const auto proximity
                = factory_operator<Geometry::Operator_proximity_2D>(Geometry::Operator_type::Proximity_2D);
            const bool areal = (geometry->get_type() & Geometry::Geometry_kind::area) != 0;
            // The location inside an area: the within test asks whether the
            // location lies in the area.
            bool inside = false;
            if (areal) {
                const auto within
                    = factory_operator<Geometry::Operator_simple_relation>(Geometry::Operator_type::Within);
                inside = within->execute(Geometry::Point(location), *geometry, spatial_reference, nullptr);
            }
            const Geometry::Proximity_2D_result found
                = proximity->get_nearest_coordinate(*geometry, location, false, false);
            if (found.get_vertex_index() < 0)
                return false;
            distance = inside ? 0.0 : found.get_distance();
            if (distance < best)
                nearest = std::make_shared<Geometry::Point>(inside ? location : found.get_coordinate());
        } catch (const std::exception&) {
            return false;
        }
    }
    if (!(best > distance))
        return false;
    best = distance;
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
