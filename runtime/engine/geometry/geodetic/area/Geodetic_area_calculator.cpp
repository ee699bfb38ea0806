/*
 * Measures a polygon on the ellipsoid by bringing it into geographic coordinates and then taking
 * one of two routes. calculate turns an envelope into a ring and prepares the projection;
 * compute_polygon_area then copies the shape, densifies curves, pans, simplifies and unprojects it
 * as its system requires. Loxodromes are summed directly from the rings, while the other curve
 * types go through one equal-area image whose edges are refined level by level until the area
 * settles. geodesic_family_area stores a_ and e2_ before refined_areas reads them.
 */
#include "geometry/geodetic/area/Geodetic_area_calculator.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Transformation_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/area/equal_area_edge_refinement.h"
#include "geometry/geodetic/area/loxodrome_area.h"
#include "geometry/geodetic/area/make_equal_area_spatial_reference.h"
#include "geometry/geodetic/vertex_projection/project_vertices_fast.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/densify/Operator_densify.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/projecting/helpers/horizon_clipping.h"
#include "geometry/projecting/helpers/vertex_projection.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/simplify/Operator_simplify.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <array>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int shape_preserving = 4;
constexpr int area_loxodrome = 1;
constexpr int local_system = 0;
constexpr int geographic = 1;
constexpr int last_level = 7;
constexpr double relative_agreement = 1e-8;

bool inside(const Envelope_2D& inner, const Envelope_2D& outer)
{
    return inner.xmin >= outer.xmin && inner.xmax <= outer.xmax && inner.ymin >= outer.ymin && inner.ymax <= outer.ymax;
}

Transformation_2D scaling(double factor)
{
    Transformation_2D transformation;
    transformation.xx = factor;
    transformation.yy = factor;
    return transformation;
}

} // namespace

Geodetic_area_calculator::Geodetic_area_calculator(
    std::shared_ptr<Spatial_reference> spatial_reference, int curve_type, Progress_tracker* progress_tracker)
    : curve_type_(curve_type)
    , progress_tracker_(progress_tracker)
{
    // Checked before the spatial reference, so type 4 with a null reference gives the internal
    // error, not Invalid_argument.
    if (curve_type == shape_preserving)
        throw_internal_error("release assert");
    if (spatial_reference == nullptr || spatial_reference->get_coordinate_system_type() == local_system)
        throw_invalid_argument();
    spatial_reference_ = std::move(spatial_reference);
    gcs_ = spatial_reference_->get_gcs();
}

double Geodetic_area_calculator::calculate(const Geometry& geometry)
{
    if (geometry.is_empty() || geometry.get_dimension() < 2)
        return 0.0;
    if (geometry.get_type() == Geometry_type::Envelope) {
        Polygon ring;
        static_cast<Multi_path_impl*>(ring.get_impl())->add_envelope(static_cast<const Envelope&>(geometry), false);
        // The ring is a Polygon, so this second call passes the branch by and goes on to the
        // measure.
        return calculate(ring);
    }
    // Made only for non-geographic input and kept for later calls; into_geographic dereferences
    // it, so it has to exist before compute_polygon_area runs.
    if (spatial_reference_->get_coordinate_system_type() != geographic && transformation_ == nullptr)
        transformation_ = Projection_transformation::create(spatial_reference_, gcs_);
    return compute_polygon_area(static_cast<const Polygon&>(geometry));
}

double Geodetic_area_calculator::compute_polygon_area(const Polygon& polygon)
{
    // The caller's polygon is never changed: every step works on this copy
    // or on what the operators return for it.
    std::shared_ptr<Geometry> work(polygon.clone());
    work->drop_all_attributes();
    if (static_cast<const Multi_path_impl*>(work->get_impl())->get_curve_count() > 0)
        work = Operator_densify::local()->execute(
            work, 0.0, spatial_reference_->get_tolerance(0), 0.0, progress_tracker_);
    // Comes before simplifying, so that the pieces a cut leaves are simplified as well.
    if (spatial_reference_->is_pannable())
        work = into_pannable_range(std::move(work));

    if (spatial_reference_->get_coordinate_system_type() != geographic) {
        work = into_geographic(Operator_simplify::local()->execute(work, spatial_reference_, false, progress_tracker_));
    } else {
        work = Operator_simplify::local()->execute(work, gcs_, false, progress_tracker_);
    }
    const auto& rings = static_cast<const Multi_path&>(*work);
    // Simplifying can leave nothing of a degenerate polygon; its area is 0 and no equal-area
    // system is built for it.
    if (rings.get_point_count() == 0)
        return 0.0;

    const pe_geogcs* base = geographic_system(*gcs_);
    if (curve_type_ == area_loxodrome) {
        const Ellipsoid ellipsoid = ellipsoid_of(base);
        a_ = ellipsoid.a;
        e2_ = ellipsoid.e2;
        // The rings stay in the geographic system's own unit here and the factor goes along; the
        // other route scales the vertices themselves.
        return loxodrome_area(rings, a_, e2_, radians_per_unit(base));
    }
    // Scales the working copy in place: in degrees, a longitude of 180 becomes about 3.14159, to
    // match the radian system geodesic_family_area builds.
    work->apply_transformation(scaling(radians_per_unit(base)));
    return geodesic_family_area(*work);
}

// Moves the polygon's middle to the middle of the pannable range (a shift
// along the parallels keeps the area) and, when it is still wider than the
// range, cuts it at the range's edges along the edge curves and folds the
// pieces back in.
std::shared_ptr<Geometry> Geodetic_area_calculator::into_pannable_range(std::shared_ptr<Geometry> work) const
{
    Envelope_2D envelope;
    work->query_envelope_2D(envelope);
    const Envelope_2D extent = spatial_reference_->get_pannable_extent();
    if (inside(envelope, extent))
        return work;
    Transformation_2D shift;
    // With a range of -180 to 180 and a polygon from 170 to 200, the shift is 0 - 185 = -185 and
    // the polygon lands on -15 to 15, so it needs no folding.
    shift.xd = (extent.xmin + extent.xmax) / 2.0 - (envelope.xmin + envelope.xmax) / 2.0;
    work->apply_transformation(shift);
    envelope.xmin += shift.xd;
    envelope.xmax += shift.xd;
    // The shift leaves y alone and this test ignores it: a polygon that fits in x but not in y is
    // clipped rather than folded.
    if (envelope.xmin >= extent.xmin && envelope.xmax <= extent.xmax)
        return clip_to_pannable_extent(work, spatial_reference_);
    return Operator_project::local()->cut_and_fold_into_range(work, spatial_reference_, curve_type_);
}

std::shared_ptr<Geometry> Geodetic_area_calculator::into_geographic(const std::shared_ptr<Geometry>& work) const
{
    std::shared_ptr<Geometry> instance(work->create_instance());
    // When the quick projection declines, whatever it wrote to instance is dropped and the full
    // operator starts again from work.
    if (project_vertices_fast(*transformation_, *work, *instance, progress_tracker_))
        return instance;
    return Operator_project::local()->execute(work, transformation_, progress_tracker_);
}

// Evaluates the refined area at growing depth until two successive depths
// agree (or the area is below a square unit, where relative agreement is
// meaningless), at most eight times.
double Geodetic_area_calculator::geodesic_family_area(Geometry& work)
{
    const auto radian_gcs = make_radian_geographic_reference(*gcs_);
    const Ellipsoid ellipsoid = ellipsoid_of(geographic_system(*radian_gcs));
    a_ = ellipsoid.a;
    e2_ = ellipsoid.e2;
    const auto& rings = static_cast<const Multi_path&>(work);
    // The equal-area system and the projected vertices depend only on the
    // polygon: made once, the levels differ only in how deep they refine.
    const Equal_area_image image = equal_area_image(rings, radian_gcs);
    // Levels 0 and 1 are always both evaluated: one walk gives the two, the
    // deeper reusing the shallower one's midpoints.
    const std::array<double, 2> first = refined_areas(rings, image, 0, 2);
    double area = first[0];
    for (int level = 1; level <= last_level; ++level) {
        // Level 1 is already in first; from level 2 on, each level takes a walk of its own over
        // the same image.
        const double refined = level == 1 ? first[1] : refined_areas(rings, image, level, 1)[0];
        // With areas of 1000000 and then 1000000.005, the change of 0.005 is within about 0.01
        // (1e-8 of the area) and the loop stops. A NaN area fails both tests and runs to the last
        // level.
        const bool settled
            = std::fabs(refined) <= 1.0 || std::fabs(refined - area) <= std::fabs(refined) * relative_agreement;
        area = refined;
        if (settled)
            break;
    }
    return area;
}

double Geodetic_area_calculator::area_at_level(
    const Multi_path& polygon, const std::shared_ptr<Spatial_reference>& radian_gcs, int level)
{
    // Builds a new equal-area image on each call, so asking for several levels this way projects
    // the vertices again each time.
    return refined_areas(polygon, equal_area_image(polygon, radian_gcs), level, 1)[0];
}

Geodetic_area_calculator::Equal_area_image Geodetic_area_calculator::equal_area_image(
    const Multi_path& polygon, const std::shared_ptr<Spatial_reference>& radian_gcs)
{
    Envelope_2D envelope;
    polygon.query_envelope_2D(envelope);
    Equal_area_image image;
    image.equal_area = make_equal_area_spatial_reference(radian_gcs, envelope);
    // A clone, since the refinement needs both the radian vertices and their projected images;
    // planar_area is taken only once the clone has been projected in place.
    image.projected = polygon.clone();
    project_vertices_forward(image.equal_area, *image.projected);
    image.planar_area = image.projected->calculate_area_2D();
    return image;
}

std::array<double, 2> Geodetic_area_calculator::refined_areas(
    const Multi_path& polygon, const Equal_area_image& image, int first_level, int level_count)
{
    Equal_area_edge_refinement refinement(image.equal_area, Ellipsoid { a_, e2_ }, curve_type_, first_level,
        level_count, image.planar_area, progress_tracker_);
    const std::array<double, 2> areas = refinement.areas(polygon, static_cast<const Multi_path&>(*image.projected));
    // The costs add up over the object's life, and a walk over two levels counts as two.
    level_count_ += level_count;
    midpoint_count_ += refinement.get_midpoint_count();
    solved_midpoint_count_ += refinement.get_solved_count();
    return areas;
}

} // namespace Vexa_runtimecore::Geometry
