#include "geometry/projecting/project/Projection_pipeline.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/densify/Operator_densify.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/projecting/helpers/fold_into_x_range.h"
#include "geometry/projecting/helpers/horizon_clipping.h"
#include "geometry/projecting/helpers/intersect_with_GCS_horizon.h"
#include "geometry/projecting/helpers/normalize_geographic_multipath.h"
#include "geometry/projecting/helpers/vertex_projection.h"
#include "geometry/projecting/project/close_rings_round_poles.h"
#include "geometry/projecting/project/projected_system_info.h"
#include "geometry/simplify/Operator_simplify.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/topology/calculate_tolerance.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

std::shared_ptr<Geometry> emptied(const Geometry& geometry)
{
    return std::shared_ptr<Geometry>(geometry.create_instance());
}

bool has_curves(const Geometry& geometry)
{
    return static_cast<const Multi_path_impl*>(geometry.get_impl())->get_curve_count() > 0;
}

// The length of the pieces a thin polygon is cut into before it is
// inverse-projected: as long as it is wide, so its long sides stay apart,
// while that makes at most most_thin_pieces. A strip a metre wide reaching
// out to a horizon took millions of vertices and seconds that way, with
// nothing gained in the output: past that count the pieces share the
// outline evenly, and they are never shorter than the piece whose image
// bends by an eighth of the input's tolerance where the projection's scale
// changes over an earth radius (about 80 m in metres).
constexpr double most_thin_pieces = 20000.0;

double thin_piece_length(const Geometry& polygon, double width, const Spatial_reference& input)
{
    const double outline = polygon.calculate_length_2D();
    if (outline / width <= most_thin_pieces)
        return width;
    const double earth_radius = 6371000.0 * units_per_meter(input);
    return std::max(outline / most_thin_pieces, std::sqrt(input.get_tolerance(0) * earth_radius));
}

// A polygon no wider or taller than four tolerances of its extent.
bool is_thinner_than_tolerance(const Geometry& polygon, const std::shared_ptr<Spatial_reference>& spatial_reference)
{
    const Envelope_2D envelope = envelope_2D_of(polygon);
    const double side = std::min(envelope.get_width(), envelope.get_height());
    return 4.0 * calculate_tolerance(spatial_reference, envelope, false) >= side;
}

} // namespace

std::shared_ptr<Geometry> Projection_pipeline::project_multi_path(const std::shared_ptr<Geometry>& geometry) const
{
    const bool polygon = geometry->get_type() == Geometry_type::Polygon;
    const bool projected_input = input_->get_coordinate_system_type() == Spatial_reference::projected;
    const bool projected_output = output_->get_coordinate_system_type() == Spatial_reference::projected;
    const std::shared_ptr<Spatial_reference> output_gcs = output_->get_gcs();
    const double u = units_per_degree(geographic_system(*output_));

    // The steps below move vertices and leave curve parameters as they are,
    // which would bend curves into the wrong shape: curves become lines
    // first, close enough to stand for them at the input's precision.
    std::shared_ptr<Geometry> r;
    if (has_curves(*geometry))
        r = Operator_densify::local()->execute(geometry, 0.0, 100.0 * input_->get_tolerance(0), 0.0, progress_tracker_);
    if (r == nullptr || r == geometry)
        r = std::shared_ptr<Geometry>(geometry->clone());

    double centre = 0.0;
    int output_poles = 0;
    if (projected_output) {
        centre = output_centre();
        output_poles = projected_system_info(*output_).special_poles;
    }
    const int poles = polygon ? query_poles_reached(static_cast<const Polygon&>(*r), input_) : 0;
    const bool output_special = (output_poles & poles) != 0;
    int input_poles = 0;
    bool input_special = false;

    if (projected_input) {
        const Projected_system_info input_info = projected_system_info(*input_);
        input_poles = input_info.special_poles;
        input_special = (input_poles & poles) != 0;
        // New edges along the input's horizon or its fold lines are curves
        // in longitude and latitude: 100 km pieces keep them close.
        const double edge_length = 100000.0 * units_per_meter(*input_);
        if (clip_input_) {
            r = clip_to_input_horizon(r, edge_length);
        } else if (input_->is_pannable()) {
            Envelope_2D loose;
            r->query_loose_envelope_2D(loose);
            if (!input_->get_pannable_extent().contains(loose)) {
                snap_to_input_extent(*r);
                r = fold_into_pannable_range(r, input_, false, 0.0, 0.0, edge_length);
            }
        }
        if (r->is_empty())
            return r;
        if (polygon) {
            const Envelope_2D envelope = envelope_2D_of(*r);
            const double m = std::min(envelope.get_width(), envelope.get_height());
            const double big = std::max(envelope.get_width(), envelope.get_height());
            if (4.0 * calculate_tolerance(input_, envelope, false) >= m)
                return emptied(*r);
            // A long thin polygon's sides are far apart in vertices: pieces
            // as long as it is wide keep its inverse projection apart too.
            if (big / m > 20.0)
                r = Operator_densify_by_length::local()->execute(
                    r, thin_piece_length(*r, m, *input_), progress_tracker_);
        }
        project_vertices_inverse(input_, *r, input_info.central_meridian);
    } else {
        snap_to_input_extent(*r);
    }

    const bool applied = transform_vertices_geographic(*transformation_, *r, !projected_output);

    if (projected_input || applied) {
        // Seam edges of a polygon bound for a projection become curves there.
        if (input_->is_pannable()) {
            const double length = input_special && projected_output && polygon ? 2.0 * u : 0.0;
            r = fold_into_longitude_range(r, output_gcs, false, centre, 0.0, length);
        } else if (polygon && input_special) {
            // A ring round a pole the input shows inside comes back as a loop
            // of longitudes: closed along the pole before it is folded.
            const double length = projected_output ? 2.0 * u : 0.0;
            r = close_rings_round_poles(r, input_poles & poles, u);
            r = fold_into_longitude_range(r, output_gcs, false, centre, 0.0, length);
        } else {
            r = normalize_geographic_multipath(r, output_gcs, 1, centre, output_gcs->get_tolerance(0));
        }
    }

    if (projected_output) {
        if (clip_output_)
            r = intersect_with_GCS_horizon(r, output_);
        if (r->is_empty())
            return r;
        if (polygon && is_thinner_than_tolerance(*r, output_gcs))
            return emptied(*r);
        if (poles != 0 && output_poles != 0)
            r = Operator_densify_by_length::local()->execute(r, 180.0 * u, progress_tracker_);
        project_vertices_forward(output_, *r);
        if (polygon) {
            const Envelope_2D envelope = envelope_2D_of(*r);
            const double t = calculate_tolerance(output_, envelope, false);
            if (t >= envelope.get_width() || t >= envelope.get_height())
                return emptied(*r);
        }
        if (output_special)
            r = Operator_simplify::local()->execute(r, output_, false, progress_tracker_);
        return r;
    }
    // A polygon round a pole that the input's projection shows as a point
    // keeps its pole edge; folding would cut it.
    if ((poles & input_poles) == 0)
        r = fold_into_longitude_range(r, output_, false, 0.0, 0.0);
    return r;
}

} // namespace Vexa_runtimecore::Geometry
