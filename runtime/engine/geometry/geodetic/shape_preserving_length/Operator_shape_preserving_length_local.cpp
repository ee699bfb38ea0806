/*
 * Measures a geometry as drawn by first bringing it to a multipath and then walking that on the
 * ellipsoid. Envelopes become polygons and single segments become polylines, while multipaths are
 * borrowed as they are. Curves are then replaced by chords, the parts off the earth are cut away,
 * and what remains goes to calculate_length_on_ellipsoid. The order matters: cutting comes before
 * measuring because coordinates outside the system's valid area have no proper place on the
 * ellipsoid.
 */
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_length_local.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/containers/Unowned_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/shape_preserving_length/calculate_length_on_ellipsoid.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/densify/Operator_densify.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/segments/Segment.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "projection/projecting/pe_projcs_points.h"

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int local_system = 0;

// The latitude band of the earth in the reference's y: ±90 degrees in the
// geographic unit, or their projected y.
Envelope_2D band_of(const Geometry& geometry, const Spatial_reference& spatial_reference)
{
    // 90 degrees in the system's own angular unit: 90 for degrees, 100 for gradians.
    const double quarter = 90.0 * units_per_degree(geographic_system(spatial_reference));
    // Two x, y pairs, the north pole and then the south, both on longitude 0. A projection
    // overwrites them in place, so the y values stay at indices 1 and 3.
    double poles[4] = { 0.0, quarter, 0.0, -quarter };
    if (pe_projcs* projcs = projected_system(spatial_reference))
        pe_projcs_forward_points(projcs, 2, poles);
    // The x range is the geometry's own, so clipping to the band cuts in y only.
    Envelope_2D band;
    geometry.query_envelope_2D(band);
    band.ymin = poles[3];
    band.ymax = poles[1];
    return band;
}

// The part of the geometry on the earth: clipped to the latitude band when
// the system pans, else intersected with the system's horizon.
std::shared_ptr<Geometry> on_the_earth(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker)
{
    if (spatial_reference->is_pannable())
        return clip_to_envelope(geometry, band_of(*geometry, *spatial_reference), 0.0);
    const auto& impl = static_cast<const Spatial_reference_impl&>(*spatial_reference);
    const std::shared_ptr<const Polygon> horizon = impl.get_projected_horizon();
    // Without a horizon nothing is cut, and the caller gets its own geometry back rather than a
    // copy.
    if (horizon == nullptr)
        return geometry;
    // The intersection may hand back the horizon itself, which is shared
    // and never changed: measure a clone of it then.
    auto shared_horizon = std::const_pointer_cast<Polygon>(horizon);
    // A polygon cut by the horizon is closed along it, so that stretch of the horizon counts in
    // the length.
    auto result
        = Operator_intersection::local()->execute(geometry, shared_horizon, spatial_reference, progress_tracker);
    if (result == shared_horizon)
        result = std::shared_ptr<Geometry>(horizon->clone());
    return result;
}

// The geometry must be a multipath, since both casts below are unchecked. The input is never
// changed: work is only pointed at new results.
double calculate_shape_preserving_length(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker)
{
    std::shared_ptr<Geometry> work = geometry;
    // Curves become chords within the reference's tolerance of them, before the cut, so that later
    // steps meet straight segments only.
    if (static_cast<const Multi_path_impl*>(work->get_impl())->get_curve_count() > 0)
        work
            = Operator_densify::local()->execute(work, 0.0, spatial_reference->get_tolerance(0), 0.0, progress_tracker);
    work = on_the_earth(work, spatial_reference, progress_tracker);
    // The cut may leave nothing, for instance of a line wholly beyond the horizon.
    if (work->is_empty())
        return 0.0;
    return calculate_length_on_ellipsoid(static_cast<const Multi_path&>(*work), *spatial_reference, progress_tracker);
}

} // namespace

Operator_shape_preserving_length_local::Operator_shape_preserving_length_local(Operator_factory* factory)
    : Operator_shape_preserving_length(factory)
{ }

Operator_type Operator_shape_preserving_length_local::get_type() const
{
    return Operator_type::Shape_preserving_length;
}

double Operator_shape_preserving_length_local::execute(const Geometry& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker) const
{
    // Tested ahead of the geometry, so a bad reference throws even when the geometry is empty.
    if (spatial_reference == nullptr || spatial_reference->get_coordinate_system_type() == local_system)
        throw_invalid_argument();
    // Dimension 0 covers points and multipoints, so below this line only envelopes, segments and
    // multipaths are left.
    if (geometry.is_empty() || geometry.get_dimension() == 0)
        return 0.0;
    const int type = geometry.get_type();
    if (type == Geometry_type::Envelope) {
        // Perimeter of the envelope as a one-ring polygon, its four sides each measured as a drawn
        // line.
        auto outline = std::make_shared<Polygon>(geometry.get_description());
        outline->add_envelope(static_cast<const Envelope&>(geometry), false);
        return calculate_shape_preserving_length(outline, spatial_reference, progress_tracker);
    }
    // The kind is a bit in the type, so one test catches every sort of segment; the lone segment
    // becomes a one-path polyline.
    if ((type & Geometry_kind::segment) != 0) {
        auto polyline = std::make_shared<Polyline>(geometry.get_description());
        static_cast<Multi_path_impl*>(polyline->get_impl())->add_segment(static_cast<const Segment&>(geometry), true);
        return calculate_shape_preserving_length(polyline, spatial_reference, progress_tracker);
    }
    // Measured without a copy: every step that would change it makes a new
    // geometry.
    Unowned_shared_ptr<Geometry> borrowed(const_cast<Geometry&>(geometry));
    return calculate_shape_preserving_length(borrowed.shared(), spatial_reference, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
