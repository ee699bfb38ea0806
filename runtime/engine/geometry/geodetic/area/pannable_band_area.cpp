/*
 * Measures a polygon in a wrapping system by cutting it into strips along x and five latitude
 * bands, and adding up the areas of the cells. calculate_pannable_area lays out the grid and sends
 * the outermost bands to calculate_polar_sub_area and the others to
 * calculate_pannable_sub_area_helper_. Both clip first and then shift the piece into the pannable
 * extent, before the area measure proper sees it.
 */
#include "geometry/geodetic/area/pannable_band_area.h"

#include "geometry/base/Transformation_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/area/adaptive_sub_area.h"
#include "geometry/geodetic/area/area_by_refinement.h"
#include "geometry/geodetic/area/band_latitude.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"
#include "geometry/projecting/clip_append/Operator_clip.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"
#include "projection/projecting/pe_projcs_points.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// 90, 85, 75, -60, -85 and -90 degrees: the caps poleward of 85 degrees,
// where straight segments bend hardest, and the middle latitudes in three
// bands.
constexpr double band_degrees[6] = { 90.0, 85.0, 75.0, -60.0, -85.0, -90.0 };
// In radians, 10 * pi / 180, to match a length already multiplied by the unit's factor.
constexpr double ten_degrees = 0.17453292519943295;
constexpr double thousand_km = 1000000.0;

std::shared_ptr<Geometry> clip_to_band(const std::shared_ptr<Geometry>& polygon, const Envelope_2D& band_envelope,
    const Shape_preserving_area_context& context)
{
    return Operator_clip::local()->execute(polygon, band_envelope, context.spatial_reference, context.progress_tracker);
}

} // namespace

double calculate_pannable_area(const std::shared_ptr<Geometry>& polygon, const Shape_preserving_area_context& context)
{
    const Spatial_reference& spatial_reference = *context.spatial_reference;
    const double f = radians_per_unit(geographic_system(spatial_reference));
    double limits[6];
    for (int i = 0; i < 6; ++i)
        limits[i] = band_latitude(band_degrees[i], f);
    // In a projected system the clip needs y values, so the six latitudes are projected as points
    // on longitude 0. The call overwrites the x, y pairs in place, and limit i is read back from
    // index 2 * i + 1. One y then serves the whole width, which relies on parallels being
    // horizontal lines.
    if (pe_projcs* projcs = projected_system(spatial_reference)) {
        double points[12];
        for (int i = 0; i < 6; ++i) {
            points[2 * i] = 0.0;
            points[2 * i + 1] = limits[i];
        }
        pe_projcs_forward_points(projcs, 6, points);
        for (int i = 0; i < 6; ++i)
            limits[i] = points[2 * i + 1];
    }

    Envelope_2D envelope;
    polygon->query_envelope_2D(envelope);
    const Envelope_2D extent = spatial_reference.get_pannable_extent();
    const double width = (extent.xmax - extent.xmin) * 2.0 / 3.0;
    // Starts 1 percent of the polygon's width to its left. For a polygon from 0 to 300 in an
    // extent 360 wide, x0 is -3 and width 240, so the strips run from -3 to 237 and from 237 to
    // 300.
    double x0 = envelope.xmin - (envelope.xmax - envelope.xmin) * 0.01;
    double area = 0.0;
    for (;;) {
        // The clamp makes the last strip end exactly at xmax, which is what ends the loop. The
        // next strip starts at this same x1, so strips neither overlap nor leave a gap.
        const double x1 = x0 + width > envelope.xmax ? envelope.xmax : x0 + width;
        // The limits run from north to south, so the higher index is the envelope's ymin.
        area += calculate_polar_sub_area(polygon, Envelope_2D(x0, limits[1], x1, limits[0]), context);
        area += calculate_pannable_sub_area_helper_(polygon, Envelope_2D(x0, limits[2], x1, limits[1]), context);
        area += calculate_pannable_sub_area_helper_(polygon, Envelope_2D(x0, limits[3], x1, limits[2]), context);
        area += calculate_pannable_sub_area_helper_(polygon, Envelope_2D(x0, limits[4], x1, limits[3]), context);
        area += calculate_polar_sub_area(polygon, Envelope_2D(x0, limits[5], x1, limits[4]), context);
        x0 = x1;
        if (envelope.xmax <= x1)
            return area;
    }
}

double calculate_pannable_sub_area_helper_(const std::shared_ptr<Geometry>& polygon, const Envelope_2D& band_envelope,
    const Shape_preserving_area_context& context)
{
    std::shared_ptr<Geometry> piece = clip_to_band(polygon, band_envelope, context);
    if (piece == nullptr || piece->is_empty())
        return 0.0;
    // Segments of at most 10 degrees (1000 km): the adaptive bisection of a
    // longer one could miss how it bends.
    const Spatial_reference& spatial_reference = *context.spatial_reference;
    const double length = piece->calculate_length_2D();
    const bool geographic = spatial_reference.get_coordinate_system_type() == Spatial_reference::geographic;
    const auto unit = spatial_reference.get_unit();
    const double factor = unit != nullptr ? unit->get_factor() : 1.0;
    // Taken from the whole boundary, so t <= 1 proves that no single segment is too long. A length
    // of 25 degrees gives t = 2.5, rounded up to 3, and segments of at most 25 / 3 = 8.33 degrees.
    // Without a unit the factor is 1.
    const double t = length * factor / (geographic ? ten_degrees : thousand_km);
    if (t > 1.0)
        piece = Operator_densify_by_length::local()->execute(piece, length / std::ceil(t), context.progress_tracker);
    if (!fit_into_pannable_extent(*piece, spatial_reference))
        throw_internal_error("calculate_pannable_sub_area_helper_");
    return calculate_sub_area_adaptive(piece, context);
}

double calculate_polar_sub_area(const std::shared_ptr<Geometry>& polygon, const Envelope_2D& band_envelope,
    const Shape_preserving_area_context& context)
{
    const std::shared_ptr<Geometry> piece = clip_to_band(polygon, band_envelope, context);
    if (piece == nullptr || piece->is_empty())
        return 0.0;
    // A strip is narrower than the extent, so a cap piece always fits once
    // moved: the answer needs no check here.
    fit_into_pannable_extent(*piece, *context.spatial_reference);
    return calculate_area_by_refinement(piece, context);
}

bool fit_into_pannable_extent(Geometry& piece, const Spatial_reference& spatial_reference)
{
    Envelope_2D extent = spatial_reference.get_pannable_extent();
    if (extent.is_empty())
        return false;
    // For an extent from -180 to 180 the margin is 0.036, which leaves -179.964 to 179.964.
    const double margin = (extent.xmax - extent.xmin) * 1e-4;
    extent.xmin += margin;
    extent.xmax -= margin;
    if (extent.xmin > extent.xmax)
        return false;
    Envelope_2D envelope;
    piece.query_envelope_2D(envelope);
    // The test covers y too, but the shift below is only along x, so a piece that sticks out in y
    // fails the second test as well.
    if (extent.contains(envelope))
        return true;
    Transformation_2D shift;
    // Brings the piece's middle onto the extent's middle: a piece from 200 to 260 in an extent
    // centred on 0 moves by -230, to -30 to 30. A shift in longitude is a turn about the earth's
    // axis and leaves the true area unchanged.
    shift.xd = (extent.xmin + extent.xmax) / 2.0 - (envelope.xmin + envelope.xmax) / 2.0;
    piece.apply_transformation(shift);
    piece.query_envelope_2D(envelope);
    return extent.contains(envelope);
}

} // namespace Vexa_runtimecore::Geometry
