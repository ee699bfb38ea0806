/*
 * Works out how far placed markers can reach beyond the geometry from the properties that the
 * placement kind uses for it.
 */
#include "cim_rasterizer/model/Marker_placement.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

double Marker_placement::extent_growth() const
{
    // The property id depends on the kind; one that is missing or not stored as a double reads as
    // 0.
    switch (type) {
    case along_line_same_size:
    case decorations:
        return get_double(6);
    case on_point:
        // The larger magnitude counts, whatever its sign: -5 and 3 give 5.
        return std::max(std::abs(get_double(1)), std::abs(get_double(0)));
    case 110:
        return get_double(7);
    default:
        return 0;
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
