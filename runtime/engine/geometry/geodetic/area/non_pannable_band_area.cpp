/*
 * Measures a polygon by densifying it, taking it to the geographic system, cutting it into
 * latitude bands and adding up the planar areas the bands have in equal-area projections. The
 * refinement calls calculate_banded_area_with_step with a step, and each call starts again from
 * the original polygon, so the vertices added for one step never carry over to the next.
 */
#include "geometry/geodetic/area/non_pannable_band_area.h"

#include "geometry/geodetic/area/area_by_refinement.h"
#include "geometry/geodetic/area/band_latitude.h"
#include "geometry/geodetic/area/create_equal_area_reference.h"
#include "geometry/geodetic/area/unclipped_transformation.h"
#include "geometry/geodetic/area/vertex_images.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"
#include "geometry/projecting/clip_append/Operator_clip.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// Limits in degrees, south below north. Neighbouring bands share a limit, so together they cover
// -90 to 90 without a gap or an overlap.
struct Band
{
    double south;
    double north;
};

// The northern cap, the middle latitudes and the southern cap, in degrees.
constexpr Band bands[3] = { { 75.0, 90.0 }, { -60.0, 75.0 }, { -90.0, -60.0 } };

} // namespace

double calculate_non_pannable_area(
    const std::shared_ptr<Geometry>& polygon, const Shape_preserving_area_context& context)
{
    // Steps this close to the tolerance refine nothing the system resolves.
    const double shortest_step = 50.0 * context.spatial_reference->get_tolerance(0);
    return halve_until_settled(estimate_initial_step(*polygon, context.spatial_reference, context.progress_tracker), 2,
        shortest_step, [&](double step) { return calculate_banded_area_with_step(polygon, context, step); });
}

double calculate_banded_area_with_step(
    const std::shared_ptr<Geometry>& polygon, const Shape_preserving_area_context& context, double step)
{
    if (context.counts != nullptr)
        ++context.counts->refinement_evaluations;
    // Has to come before the projection: the edges are straight in the input system, and the added
    // vertices let the image follow the curves they become in the geographic system.
    std::shared_ptr<Geometry> g = Operator_densify_by_length::local()->execute(polygon, step, context.progress_tracker);
    // Without a transformation the coordinates are taken as geographic ones as they stand.
    if (context.transformation != nullptr)
        g = image_of_piece(g, context.transformation, context.progress_tracker);
    Envelope_2D envelope;
    g->query_envelope_2D(envelope);
    // The bands are in degrees but the envelope is in the geographic system's unit, so
    // band_latitude is given that unit's size in radians.
    const double f = radians_per_unit(geographic_system(*context.gcs));
    double area = 0.0;
    for (const Band& band : bands) {
        Envelope_2D band_envelope(
            envelope.xmin, band_latitude(band.south, f), envelope.xmax, band_latitude(band.north, f));
        // Only x is widened, which keeps the clip's sides off the polygon's outermost vertices.
        // The y limits must stay as they are: neighbouring bands share them, and an overlap would
        // be counted twice.
        band_envelope.inflate(band_envelope.get_width() * 0.01, 0.0);
        area += calculate_band_area(g, band_envelope, context.gcs, context.progress_tracker);
    }
    return area;
}

double calculate_band_area(const std::shared_ptr<Geometry>& gcs_piece, const Envelope_2D& band_envelope,
    const std::shared_ptr<Spatial_reference>& gcs, Progress_tracker* progress_tracker)
{
    const std::shared_ptr<Geometry> piece
        = Operator_clip::local()->execute(gcs_piece, band_envelope, gcs, progress_tracker);
    // A band the polygon does not reach adds nothing, and no projection has to be chosen for an
    // empty envelope.
    if (piece == nullptr || piece->is_empty())
        return 0.0;
    Envelope_2D envelope;
    piece->query_envelope_2D(envelope);
    // Fitted to the clipped piece rather than to the whole band, so a small piece gets a
    // projection chosen for its own position.
    const auto equal_area = create_equal_area_reference(gcs, envelope, false);
    return image_of_piece(piece, unclipped_transformation(gcs, equal_area), progress_tracker)->calculate_area_2D();
}

} // namespace Vexa_runtimecore::Geometry
