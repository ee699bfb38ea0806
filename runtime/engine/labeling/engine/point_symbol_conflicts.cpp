/*
 * Tests a label against the symbols of a point feature, using the footprint tests for the
 * geometry. The feature's label envelope acts as a gate: a footprint that misses it conflicts with
 * no part, and the disks are not measured.
 */
#include "labeling/engine/point_symbol_conflicts.h"

#include "labeling/classes/Extent.h"
#include "labeling/engine/Feature_family.h"
#include "labeling/engine/overlap_tests.h"

namespace Vexa_runtimecore::Labeling {

namespace {

bool near_part(const Feature_family& point, const Label_footprint& footprint, const Extent& view, std::size_t part)
{
    const auto& points = point.working_parts[part].points();
    if (points.empty())
        return false;
    // The symbol size is scaled by the view's resolution: size 16 at resolution 2 gives a radius
    // of 24.
    const double radius = point.symbol_size * view.resolution() * 1.5 * 0.5;
    return near_point(footprint, points.front(), radius, view.world_width());
}

} // namespace

bool conflicts_with_point_symbol(const Feature_family& point, const Label_footprint& footprint, const Extent& view)
{
    if (!overlaps_envelope(footprint, point.label_envelope, view.world_width()))
        return false;
    for (std::size_t part = 0; part < point.working_parts.size(); ++part) {
        if (near_part(point, footprint, view, part))
            return true;
    }
    return false;
}

bool conflicts_with_point_symbol_of_part(
    const Feature_family& point, const Label_footprint& footprint, const Extent& view, std::size_t part)
{
    // An index past the last part means no conflict, and the check must precede the access in
    // near_part.
    if (part >= point.working_parts.size())
        return false;
    return overlaps_envelope(footprint, point.label_envelope, view.world_width())
        && near_part(point, footprint, view, part);
}

} // namespace Vexa_runtimecore::Labeling
