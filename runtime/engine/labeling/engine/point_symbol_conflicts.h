#pragma once

#include "labeling/engine/Label_footprint.h"

#include <cstddef>

namespace Vexa_runtimecore::Labeling {

class Extent;
class Feature_family;

// A label against the symbol drawn at each point of a point feature: the
// feature's label envelope first, then a disk of 0.75 symbol sizes around
// the first point of each part (of the one part given).
bool conflicts_with_point_symbol(const Feature_family& point, const Label_footprint& footprint, const Extent& view);
bool conflicts_with_point_symbol_of_part(
    const Feature_family& point, const Label_footprint& footprint, const Extent& view, std::size_t part);

} // namespace Vexa_runtimecore::Labeling
