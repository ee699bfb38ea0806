/*
 * Derives one tolerance from both extents and drives a Reshape_state through search, extraction
 * and rebuilding. If a polygon yields a first cut but no second, the search is repeated along the
 * reversed reshaper. A null result means no reshaped geometry was made.
 */
#include "geometry/construction/reshape/reshape_multi_path.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/construction/reshape/Reshape_state.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/topology/calculate_tolerance.h"

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Multi_path> reshape_multi_path(const std::shared_ptr<Multi_path>& geometry, const Polyline& reshaper,
    const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress)
{
    const auto& cutter = static_cast<const Multi_path_impl&>(*reshaper.get_impl());
    // Tested before the null and empty checks, so a multi-path reshaper throws even when there is
    // no geometry.
    if (cutter.get_path_count() > 1)
        throw_not_implemented();
    if (!geometry || geometry->is_empty() || reshaper.is_empty())
        return nullptr;
    Envelope_2D extent;
    geometry->query_envelope_2D(extent);
    Envelope_2D reshaper_extent;
    reshaper.query_envelope_2D(reshaper_extent);
    extent.merge(reshaper_extent);
    const double tolerance = calculate_tolerance(sr, extent, false);

    Reshape_state state(progress);
    const auto attempt = [&](const Polyline& line) -> std::shared_ptr<Multi_path> {
        const auto piece = state.extract_reshaper_piece(*geometry, line);
        if (piece->is_empty())
            return nullptr;
        return state.apply(*geometry, *piece, sr);
    };
    if (state.find_cut_points(*geometry, reshaper, tolerance))
        return attempt(reshaper);
    // The first cut fixes the ring, so direction matters: a reshaper that meets ring 0 once and
    // then crosses ring 1 twice fails forwards but succeeds from its other end.
    if (!state.has_first_cut() || geometry->get_type() != Geometry_type::Polygon)
        return nullptr;
    // A polygon ring crossed once from the reshaper's start: try from its
    // other end.
    Polyline reversed(reshaper.get_description());
    auto& backward = static_cast<Multi_path_impl&>(*reversed.get_impl());
    backward.add_path(cutter, 0, false);
    // Without this the kept first cut would make the new search skip its forward pass.
    state.reset();
    if (!state.find_cut_points(*geometry, reversed, tolerance))
        return nullptr;
    return attempt(reversed);
}

} // namespace Vexa_runtimecore::Geometry
