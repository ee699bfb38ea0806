/*
 * Measures a geometry's length on the ellipsoid by reducing it to a polyline of straight segments
 * in geographic coordinates and summing their geodetic lengths. Areas become their boundary and
 * lone segments a polyline, curves are densified, and vertices of a projected system are then
 * converted. The borrowed flag follows the work geometry through these steps and tells whether it
 * is still the caller's own object. Shape preserving lengths go to a separate operator before any
 * of this.
 */
#include "geometry/geodetic/length/Operator_geodetic_length_local.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/containers/Unowned_shared_ptr.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/geodesic_computations/curve_solvers.h"
#include "geometry/geodetic/length/geodetic_length_of_segments.h"
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_length.h"
#include "geometry/geodetic/vertex_projection/project_vertices_fast.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/densify/Operator_densify.h"
#include "geometry/projecting/helpers/horizon_clipping.h"
#include "geometry/projecting/helpers/meridian_crossings.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/segments/Segment.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int length_shape_preserving = 4;
constexpr int length_local_system = 0;
constexpr int geographic = 1;

// A polyline holding the lone segment as its only path.
std::shared_ptr<Geometry> polyline_of_segment(const Segment& segment)
{
    auto polyline = std::make_shared<Polyline>(segment.get_description());
    static_cast<Multi_path_impl*>(polyline->get_impl())->add_segment(segment, true);
    return polyline;
}

bool has_curves(const Geometry& geometry)
{
    // The cast is unchecked, so the geometry must be a path type. execute calls this only after
    // areas and segments have been replaced by polylines.
    return static_cast<const Multi_path_impl*>(geometry.get_impl())->get_curve_count() > 0;
}

// Every vertex's x folded into the pannable extent's x range.
void wrap_into_pannable_range(Multi_path& geometry, const Spatial_reference& spatial_reference)
{
    const Envelope_2D extent = spatial_reference.get_pannable_extent();
    for (int i = 0; i < geometry.get_point_count(); ++i) {
        const Point_2D xy = geometry.get_xy(i);
        // Only x is folded; y is kept. With a range of 0 to 100, an x of 130 becomes 30.
        geometry.set_xy(i, wrap_x_into_range(extent.xmin, extent.xmax, xy.x), xy.y);
    }
}

// The projected work geometry in longitude and latitude of the geographic
// system. The caller's geometry (borrowed) is cloned before the wrap would
// change it.
std::shared_ptr<Geometry> to_geographic(std::shared_ptr<Geometry> work, bool borrowed,
    const std::shared_ptr<Spatial_reference>& spatial_reference, Progress_tracker* progress_tracker)
{
    const auto gcs = spatial_reference->get_gcs();
    const auto transformation = Projection_transformation::create(spatial_reference, gcs);
    if (spatial_reference->is_pannable()) {
        auto clipped = clip_to_pannable_extent(work, spatial_reference);
        // Clipping may return the very object it was given. If that is the caller's, it must be
        // cloned, since the wrap below writes to the vertices; a geometry of our own can be
        // changed directly.
        if (clipped == work && borrowed)
            clipped = std::shared_ptr<Geometry>(work->clone());
        work = std::move(clipped);
        wrap_into_pannable_range(static_cast<Multi_path&>(*work), *spatial_reference);
    }
    std::shared_ptr<Geometry> instance(work->create_instance());
    // The quick vertex conversion is tried first. When it declines, the instance is dropped and
    // the full projection operator starts again from the unchanged work geometry.
    if (project_vertices_fast(*transformation, *work, *instance, progress_tracker))
        return instance;
    return Operator_project::local()->execute(work, transformation, progress_tracker);
}

} // namespace

Operator_geodetic_length_local::Operator_geodetic_length_local(Operator_factory* factory)
    : Operator_geodetic_length(factory)
{ }

Operator_type Operator_geodetic_length_local::get_type() const
{
    return Operator_type::Geodetic_length;
}

double Operator_geodetic_length_local::execute(const Geometry& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
    Progress_tracker* progress_tracker) const
{
    // This comes before the checks below, so for shape preserving the spatial reference and the
    // geometry are left for the other operator to judge.
    if (curve_type == length_shape_preserving)
        return Operator_shape_preserving_length::local()->execute(geometry, spatial_reference, progress_tracker);
    // Tested before the geometry is looked at, so an empty geometry or a point with no spatial
    // reference throws instead of giving 0.
    if (spatial_reference == nullptr || spatial_reference->get_coordinate_system_type() == length_local_system)
        throw_invalid_argument();
    if (geometry.is_empty() || geometry.get_dimension() < 1)
        return 0.0;
    const Geodetic_frame frame = geodetic_frame_of(*spatial_reference);

    // The caller's polyline is borrowed, never changed; anything else is
    // measured through a polyline of our own.
    Unowned_shared_ptr<Geometry> borrowed_input(const_cast<Geometry&>(geometry));
    std::shared_ptr<Geometry> work;
    bool borrowed = false;
    const int type = geometry.get_type();
    if ((type & Geometry_kind::area) != 0) {
        work = std::shared_ptr<Geometry>(geometry.get_boundary());
    } else if ((type & Geometry_kind::segment) != 0) {
        work = polyline_of_segment(static_cast<const Segment&>(geometry));
    } else {
        // Points were turned away by the dimension test, so what remains here is treated as a
        // polyline. Constness is cast away only to fit the shared pointer; the borrowed flag is
        // what keeps the object from being written to.
        work = borrowed_input.shared();
        borrowed = true;
    }
    if (has_curves(*work)) {
        // The summing step sees only the end points of a segment, so an arc would count as the
        // curve between its ends. Densifying with the spatial reference's tolerance replaces arcs
        // by short lines first. The result is a new geometry, so a later clone is not needed.
        work
            = Operator_densify::local()->execute(work, 0.0, spatial_reference->get_tolerance(0), 0.0, progress_tracker);
        borrowed = false;
    }
    // Must follow the densifying, because the tolerance is in the units of the spatial reference
    // and not in those of its geographic system. Vertices of a geographic system need no
    // conversion.
    if (spatial_reference->get_coordinate_system_type() != geographic)
        work = to_geographic(std::move(work), borrowed, spatial_reference, progress_tracker);

    // The frame was read from the geographic system of the same spatial reference, so its
    // radians_per_unit fits the vertices whether or not they were converted.
    return geodetic_length_of_segments(frame.ellipsoid.a, static_cast<const Multi_path&>(*work), curve_type,
        frame.ellipsoid.e2, frame.radians_per_unit);
}

} // namespace Vexa_runtimecore::Geometry
