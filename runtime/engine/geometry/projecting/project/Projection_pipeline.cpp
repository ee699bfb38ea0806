/*
 * Carries one geometry from the input reference to the output reference. Identity and empty cases
 * return at once, and two local systems need just a change of unit. Otherwise the geometry's type
 * picks a path: coordinates leave the input projection, go through the geographic transformation
 * while in longitude and latitude, are folded where needed, and enter the output projection.
 * Envelopes take a detour, becoming a densified outline for project_multi_path whose bounds form
 * the result. The helpers change vertices in place, so the paths work on copies.
 */
#include "geometry/projecting/project/Projection_pipeline.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Transformation_2D.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/projecting/helpers/fold_into_x_range.h"
#include "geometry/projecting/helpers/horizon_clipping.h"
#include "geometry/projecting/helpers/intersect_with_GCS_horizon.h"
#include "geometry/projecting/helpers/vertex_projection.h"
#include "geometry/projecting/project/projected_system_info.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "geometry/spatial_reference/Unit.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

double unit_factor(const Spatial_reference& spatial_reference)
{
    // A reference without a unit counts as factor 1, so scale_local can divide without a null
    // test.
    const std::shared_ptr<Unit> unit = spatial_reference.get_unit();
    return unit != nullptr ? unit->get_factor() : 1.0;
}

// A box-shaped horizon: a single ring of four corners on its own envelope.
bool is_box(const Polygon& polygon)
{
    // The counts are tested first because the loop below reads vertices 0 to 3 without asking.
    if (polygon.get_path_count() != 1 || polygon.get_point_count() != 4)
        return false;
    const Envelope_2D box = envelope_2D_of(polygon);
    for (int i = 0; i < 4; ++i) {
        const Point_2D xy = polygon.get_xy(i);
        // Both coordinates must lie on the box's bounds. A diamond (0,1), (1,0), (2,1), (1,2) has
        // the box 0 to 2 each way and fails at its first vertex, whose y of 1 is neither 0 nor 2.
        if ((xy.x != box.xmin && xy.x != box.xmax) || (xy.y != box.ymin && xy.y != box.ymax))
            return false;
    }
    return true;
}

} // namespace

// The transformation must not be null, as the initialisers dereference it. They read the member,
// not the parameter, which has been moved from by then; this relies on transformation_ being
// declared before the fields derived from it. Options of 0x0100 clip the output alone, 0x0001 the
// input alone.
Projection_pipeline::Projection_pipeline(
    std::shared_ptr<Projection_transformation> transformation, Progress_tracker* progress_tracker)
    : transformation_(std::move(transformation))
    , input_(transformation_->get_input_spatial_reference())
    , output_(transformation_->get_output_spatial_reference())
    , progress_tracker_(progress_tracker)
    , clip_input_((transformation_->get_options() & 0x00FF) != 0)
    , clip_output_((transformation_->get_options() & 0xFF00) != 0)
{ }

std::shared_ptr<Geometry> Projection_pipeline::project(const std::shared_ptr<Geometry>& geometry) const
{
    if (transformation_->is_identity() || geometry->is_empty())
        return geometry;
    // Both sides must be local for plain scaling. With one local side the call goes on to the
    // switch.
    if (input_->get_coordinate_system_type() == Spatial_reference::local
        && output_->get_coordinate_system_type() == Spatial_reference::local)
        return scale_local(*geometry);
    switch (geometry->get_type()) {
    case Geometry_type::Point:
        return project_point(geometry);
    case Geometry_type::Envelope:
        return project_envelope(static_cast<const Envelope&>(*geometry));
    case Geometry_type::Multi_point:
        return project_multi_point(geometry);
    case Geometry_type::Polyline:
    case Geometry_type::Polygon:
        return project_multi_path(geometry);
    default:
        throw_internal_error();
    }
}

std::shared_ptr<Geometry> Projection_pipeline::scale_local(const Geometry& geometry) const
{
    // Only the plane is in the horizontal unit: z and m keep their values.
    const double f = unit_factor(*input_) / unit_factor(*output_);
    // The scaling works in place, hence the clone. With an input factor of 0.3048 and an output
    // factor of 1, f is 0.3048 and x = 10 becomes 3.048.
    std::shared_ptr<Geometry> result(geometry.clone());
    Transformation_2D scale;
    scale.xx = f;
    scale.yy = f;
    result->apply_transformation(scale);
    return result;
}

double Projection_pipeline::output_centre() const
{
    if (output_->get_coordinate_system_type() != Spatial_reference::projected)
        return 0.0;
    const double u = units_per_degree(geographic_system(*output_));
    // The remainder drops whole turns, and the next line moves the upper half down by one: a
    // meridian of 550 degrees leaves 190 and returns -170, while exactly 180 returns -180.
    const double c = std::fmod(projected_system_info(*output_).central_meridian, 360.0 * u);
    return c >= 180.0 * u ? c - 360.0 * u : c;
}

std::shared_ptr<Geometry> Projection_pipeline::clip_to_input_horizon(
    const std::shared_ptr<Geometry>& geometry, double densify_length) const
{
    const auto& impl = static_cast<const Spatial_reference_impl&>(*input_);
    std::shared_ptr<const Polygon> horizon = impl.get_projected_horizon();
    // A projection without a horizon is valid everywhere.
    if (horizon == nullptr || horizon->is_empty())
        return geometry;
    // A box horizon takes the envelope clip, the one branch that uses densify_length; the general
    // intersection below ignores it.
    if (is_box(*horizon))
        return clip_to_envelope(geometry, envelope_2D_of(*horizon), densify_length);
    // The intersection takes the horizon as a read-only operand.
    return Operator_intersection::local()->execute(
        geometry, std::const_pointer_cast<Polygon>(horizon), input_, progress_tracker_);
}

void Projection_pipeline::snap_to_input_extent(Geometry& geometry) const
{
    snap_to_x_range(geometry, input_->get_pannable_extent(), input_->get_tolerance(0));
}

std::shared_ptr<Geometry> Projection_pipeline::project_point(const std::shared_ptr<Geometry>& geometry) const
{
    // The output's geographic system is asked for first: a local output
    // fails here, before anything is done.
    const std::shared_ptr<Spatial_reference> output_gcs = output_->get_gcs();
    const double centre = output_centre();
    std::shared_ptr<Geometry> point = std::make_shared<Point>(static_cast<const Point&>(*geometry));
    if (input_->get_coordinate_system_type() == Spatial_reference::projected) {
        if (!clip_input_) {
            if (input_->is_pannable()) {
                // A NaN y is reported as an error before the extent test, so it does not go on to
                // the fold.
                if (std::isnan(static_cast<const Point&>(*point).get_xy().y))
                    throw_empty_geometry();
                const Envelope_2D extent = input_->get_pannable_extent();
                if (!extent.contains(static_cast<const Point&>(*point).get_xy())) {
                    // Snapping comes before folding so that a point a rounding error past the edge
                    // lands on that edge instead of being carried to the opposite side.
                    snap_to_input_extent(*point);
                    point = fold_into_pannable_range(point, input_, true, 0.0, 0.0);
                }
            }
        } else {
            point = clip_to_input_horizon(point, 0.0);
        }
        // Clipping can remove the point, and an empty one must not reach the inverse projection.
        if (point->is_empty())
            return point;
        project_point_inverse(input_, static_cast<Point&>(*point), 0.0);
    } else {
        snap_to_input_extent(*point);
    }
    transform_point_geographic(*transformation_, static_cast<Point&>(*point));
    point = fold_into_longitude_range(point, output_gcs, true, centre, 0.0);
    if (output_->get_coordinate_system_type() == Spatial_reference::projected) {
        // The horizon is applied while the point is still in longitude and latitude, before the
        // forward projection, and may leave it empty.
        if (clip_output_)
            point = intersect_with_GCS_horizon(point, output_);
        if (!point->is_empty())
            project_point_forward(output_, static_cast<Point&>(*point));
    }
    return point;
}

std::shared_ptr<Geometry> Projection_pipeline::project_multi_point(const std::shared_ptr<Geometry>& geometry) const
{
    const std::shared_ptr<Spatial_reference> output_gcs = output_->get_gcs();
    const bool projected_output = output_->get_coordinate_system_type() == Spatial_reference::projected;
    const double centre = output_centre();
    std::shared_ptr<Geometry> points(geometry->clone());
    if (input_->get_coordinate_system_type() == Spatial_reference::projected) {
        if (!clip_input_) {
            // The test is on the whole set's envelope: one point outside sends the full set
            // through snapping and folding.
            if (input_->is_pannable() && !input_->get_pannable_extent().contains(envelope_2D_of(*points))) {
                snap_to_input_extent(*points);
                points = fold_into_pannable_range(points, input_, true, 0.0, 0.0);
            }
        } else {
            points = clip_to_input_horizon(points, 0.0);
        }
        if (points->is_empty())
            return points;
        project_vertices_inverse(input_, *points, 0.0);
    } else {
        snap_to_input_extent(*points);
    }
    transform_vertices_geographic(*transformation_, *points, !projected_output);
    // Without clipping at the output's horizon every vertex goes to the
    // projection where it stands.
    if (projected_output && !clip_output_) {
        project_vertices_forward(output_, *points);
        return points;
    }
    // Reached for a geographic output or a clipped projected one, so a projected output below
    // implies clip_output_.
    points = fold_into_longitude_range(points, output_gcs, true, centre, 0.0);
    if (projected_output) {
        points = intersect_with_GCS_horizon(points, output_);
        if (!points->is_empty())
            project_vertices_forward(output_, *points);
    }
    return points;
}

std::shared_ptr<Geometry> Projection_pipeline::project_envelope(const Envelope& envelope) const
{
    const Envelope_2D box = envelope_2D_of(envelope);
    const double w = box.get_width();
    const double h = box.get_height();
    // The outline measures 2(w + h), so this step cuts it into about 800 pieces at any size: a 300
    // by 100 box gets a step of 1 along an outline of 800.
    const double step = (h + w) / 400.0;
    auto result = std::make_shared<Envelope>(envelope.get_description());
    envelope.copy_to(*result);
    // The step is zero when width and height both are, leaving a single point with no outline to
    // densify.
    if (step == 0.0) {
        auto centre = std::make_shared<Point>((box.xmin + box.xmax) / 2.0, (box.ymin + box.ymax) / 2.0);
        const std::shared_ptr<Geometry> projected = project_point(centre);
        // A point-sized box that is clipped away throws, whereas one with extent comes back empty
        // at the end.
        if (projected->is_empty())
            throw_empty_geometry();
        const Point_2D xy = static_cast<const Point&>(*projected).get_xy();
        result->set_envelope_2D(Envelope_2D(xy.x, xy.y, xy.x, xy.y));
        return result;
    }
    // A box with no height (or no width) is a segment: as a polygon it
    // would be thinner than any tolerance and vanish.
    std::shared_ptr<Geometry> shape;
    if (w == 0.0 || h == 0.0) {
        auto line = std::make_shared<Polyline>();
        line->start_path(box.xmin, box.ymin);
        line->line_to(box.xmax, box.ymax);
        shape = std::move(line);
    } else {
        auto ring = std::make_shared<Polygon>();
        ring->add_envelope(envelope, false);
        shape = std::move(ring);
    }
    // Projection moves vertices and straight edges may bow outwards between them, so bounds taken
    // from the corners alone could be too small.
    shape = Operator_densify_by_length::local()->execute(shape, step, progress_tracker_);
    const std::shared_ptr<Geometry> projected = project_multi_path(shape);
    if (projected->is_empty())
        result->set_empty();
    else
        result->set_envelope_2D(envelope_2D_of(*projected));
    return result;
}

} // namespace Vexa_runtimecore::Geometry
