#include "geometry/geodetic/distance/Geodetic_distance_calculator.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int projected = 2;

// The smallest distance from a point to the box can only be bounded where
// the point's meridian crosses the box: there the nearest box point lies on
// that meridian (parallels meet meridians at right angles). Elsewhere, at
// high latitudes, a corner nearer the pole can be closer than the box
// point nearest in longitude and latitude, so no row is skipped.
bool meridian_crosses(const Envelope_2D& box, double x)
{
    return box.xmin <= x && x <= box.xmax;
}

} // namespace

Geodetic_distance_calculator::Geodetic_distance_calculator(
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type)
    : spatial_reference_(spatial_reference)
    , gcs_(spatial_reference->get_gcs())
    , inverse_(inverse_solver_for(curve_type))
{
    const Geodetic_frame frame = geodetic_frame_of(*spatial_reference);
    a_ = frame.ellipsoid.a;
    e2_ = frame.ellipsoid.e2;
    factor_ = frame.radians_per_unit;
}

std::shared_ptr<Geometry> Geodetic_distance_calculator::to_geographic(const Geometry& geometry)
{
    std::shared_ptr<Geometry> copy;
    if (geometry.get_type() == Geometry_type::Point) {
        auto points = std::make_shared<Multi_point>(geometry.get_description());
        points->add(static_cast<const Point&>(geometry));
        copy = points;
    } else {
        copy = std::shared_ptr<Geometry>(geometry.clone());
    }
    const auto& project = Operator_project::local();
    if (spatial_reference_->is_pannable())
        copy = project->fold_into_range(copy, spatial_reference_);
    if (spatial_reference_->get_coordinate_system_type() == projected) {
        if (to_gcs_ == nullptr)
            to_gcs_ = Projection_transformation::create(spatial_reference_, gcs_);
        copy = project->execute(copy, to_gcs_, nullptr);
    }
    return copy;
}

double Geodetic_distance_calculator::curve_distance(double lon1, double lat1, double lon2, double lat2) const
{
    double distance = 0.0;
    inverse_(a_, e2_, lon1 * factor_, lat1 * factor_, lon2 * factor_, lat2 * factor_, &distance, nullptr, nullptr);
    return distance;
}

double Geodetic_distance_calculator::calculate(const Geometry& geometry1, const Geometry& geometry2)
{
    skipped_rows_ = 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto first = to_geographic(geometry1);
    const auto second = to_geographic(geometry2);
    if (first->get_type() != Geometry_type::Multi_point || second->get_type() != Geometry_type::Multi_point)
        return nan;
    const auto& points1 = static_cast<const Multi_point&>(*first);
    const auto& points2 = static_cast<const Multi_point&>(*second);
    if (points1.get_point_count() == 0 || points2.get_point_count() == 0)
        return nan;
    // The larger set is walked outside (the first one on a tie), so the box
    // bound can skip whole rows of the smaller one.
    if (points2.get_point_count() > points1.get_point_count())
        return nearest_pair(points2, points1);
    return nearest_pair(points1, points2);
}

double Geodetic_distance_calculator::nearest_pair(const Multi_point& outer, const Multi_point& inner)
{
    const int inner_count = inner.get_point_count();
    const bool bounded = inner_count >= 2;
    Envelope_2D box;
    inner.query_envelope_2D(box);
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < outer.get_point_count(); ++i) {
        const Point_2D p = outer.get_xy(i);
        if (bounded && meridian_crosses(box, p.x)) {
            const double y = std::fmin(std::fmax(p.y, box.ymin), box.ymax);
            if (curve_distance(p.x, p.y, p.x, y) > best) {
                ++skipped_rows_;
                continue;
            }
        }
        for (int j = 0; j < inner_count; ++j) {
            const Point_2D q = inner.get_xy(j);
            const double distance = curve_distance(p.x, p.y, q.x, q.y);
            if (distance < best) {
                best = distance;
                if (best == 0.0)
                    return 0.0;
            }
        }
    }
    return best;
}

} // namespace Vexa_runtimecore::Geometry
