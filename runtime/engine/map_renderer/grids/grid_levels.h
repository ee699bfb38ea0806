#pragma once

#include "map_renderer/grids/Grid_level_properties.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// Grid types of the grid layer.
enum class Grid_type : std::int32_t {
    map = 1,
    utm = 2,
    mgrs = 3,
    usng = 4,
    lat_lon_circles = 5,
    lat_lon_dms = 6,
    lat_lon = 7,
};

// One level a grid layer builds, coarsest first: its renderer's name, its
// square size in metres (0 for zones and the non-UTM levels), its
// properties, and whether it is the finest level of its grid.
struct Grid_level
{
    std::string name;
    std::int32_t square_size = 0;
    Grid_level_properties properties;
    bool finest = false;
    // Option 5 = 1 on the graticule: degrees-minutes-seconds labels.
    bool dms_labels = false;
};

// The levels of a grid type with their default properties, the supplied
// entries (entry i for level i) replacing colours, style, width and the
// shown flags but never the scale ranges. A level count of -1 stands for
// the number of supplied entries when there are any. Empty for an unknown
// type or a UTM-family level count below 1.
std::vector<Grid_level> grid_levels(
    std::int32_t type, const std::vector<Grid_level_properties>& supplied, std::int32_t level_count);

} // namespace Vexa_runtimecore::Map_renderer
