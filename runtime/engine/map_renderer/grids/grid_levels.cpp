/*
 * Builds the list of levels for a grid type in two steps: defaults first, then the caller's
 * styling laid over them. The number of levels is settled before anything is built, because it
 * decides which UTM-family level is the finest and so loses its lower scale bound. The UTM family
 * reads its defaults from a table ordered coarsest first, while the map and lat/lon types set
 * theirs in code.
 */
#include "map_renderer/grids/grid_levels.h"

#include <algorithm>
#include <cstddef>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Scales are denominators. The square levels' ranges meet end to end: 100KM stops at 1,000,000,
// where 10KM takes over.
struct Level_row
{
    const char* name;
    std::int32_t square_size;
    std::uint32_t line_colour;
    std::uint32_t label_colour;
    double smallest_scale;
    double largest_scale;
};

// The UTM-family levels; the zone level's lines have no limit and its
// labels show up to 1:15,000,000.
constexpr Level_row utm_rows[] = {
    { "UTM", 0, grid_colour(255, 0, 56, 192), grid_colour(255, 0, 56, 192), 0, 15000000 },
    { "100KM", 100000, grid_colour(175, 238, 238, 192), grid_colour(175, 238, 238, 255), 1000000, 5000000 },
    { "10KM", 10000, grid_colour(63, 255, 0, 192), grid_colour(63, 255, 0, 255), 100000, 1000000 },
    { "1KM", 1000, grid_colour(0, 132, 243, 192), grid_colour(0, 132, 243, 255), 10000, 100000 },
    { "100M", 100, grid_colour(255, 160, 0, 192), grid_colour(255, 160, 0, 255), 0, 10000 },
};
// Must equal the number of rows in utm_rows, since utm_level indexes the table without a bounds
// check.
constexpr std::int32_t max_utm_levels = 5;

Grid_level make_level(const char* name, std::int32_t square_size, const Grid_level_properties& properties)
{
    Grid_level level;
    level.name = name;
    level.square_size = square_size;
    level.properties = properties;
    return level;
}

Grid_level utm_level(std::size_t index)
{
    const Level_row& row = utm_rows[index];
    Grid_level_properties properties;
    properties.line_colour = row.line_colour;
    properties.label_colour = row.label_colour;
    properties.labels_smallest_scale = row.smallest_scale;
    properties.labels_largest_scale = row.largest_scale;
    // Row 0 gives its scales to the labels only, so the zone lines keep the default range of
    // Grid_level_properties.
    if (index > 0) {
        properties.lines_smallest_scale = row.smallest_scale;
        properties.lines_largest_scale = row.largest_scale;
    }
    return make_level(row.name, row.square_size, properties);
}

void apply_supplied(std::vector<Grid_level>& levels, const std::vector<Grid_level_properties>& supplied)
{
    // Stops at the shorter list: with five levels and two entries, levels 2 to 4 keep their
    // defaults, and surplus entries are ignored.
    for (std::size_t i = 0; i < levels.size() && i < supplied.size(); ++i) {
        Grid_level_properties& target = levels[i].properties;
        const Grid_level_properties& source = supplied[i];
        target.line_colour = source.line_colour;
        target.line_style = source.line_style;
        target.line_width = source.line_width;
        target.label_colour = source.label_colour;
        target.labels_visible = source.labels_visible;
        target.lines_visible = source.lines_visible;
    }
}

std::vector<Grid_level> utm_family_levels(std::int32_t type, std::int32_t level_count)
{
    // A count of 8 becomes 5, and -1 asks for all five. Other values below 1 give no levels.
    if (level_count == -1 || level_count > max_utm_levels)
        level_count = max_utm_levels;
    if (level_count < 1)
        return {};
    // The plain UTM grid has zones only. This follows the test above, so a count of 0 still gives
    // an empty list here too.
    if (type == static_cast<std::int32_t>(Grid_type::utm))
        level_count = 1;
    std::vector<Grid_level> levels;
    for (std::int32_t i = 0; i < level_count; ++i)
        levels.push_back(utm_level(static_cast<std::size_t>(i)));
    // The finest level stays visible when zooming in further.
    Grid_level& finest = levels.back();
    // The list has at least one entry here, so back() is valid. With a count of 3 the finest is
    // 10KM, whose lower bound drops from 100,000 to 0.
    finest.finest = true;
    finest.properties.lines_smallest_scale = 0;
    finest.properties.labels_smallest_scale = 0;
    return levels;
}

// The circles are there whatever the count; the graticule joins them for -1 or a count of 2 or
// more.
std::vector<Grid_level> lat_lon_levels(std::int32_t type, std::int32_t level_count)
{
    Grid_level_properties circles;
    circles.line_colour = circles.label_colour = grid_colour(255, 255, 0, 192);
    circles.line_style = Grid_level_properties::style_dash;
    circles.line_width = 1;
    std::vector<Grid_level> levels { make_level("Circles", 0, circles) };
    if (level_count == -1)
        level_count = 2;
    if (level_count > 1) {
        Grid_level_properties grid;
        grid.line_colour = grid.label_colour = grid_colour(255, 0, 0, 192);
        grid.line_width = 1;
        grid.labels_largest_scale = 100000000;
        levels.push_back(make_level("Grid", 0, grid));
        levels.back().dms_labels = type == static_cast<std::int32_t>(Grid_type::lat_lon_dms);
    }
    return levels;
}

} // namespace

std::vector<Grid_level> grid_levels(
    std::int32_t type, const std::vector<Grid_level_properties>& supplied, std::int32_t level_count)
{
    // The cap keeps the size within 32 bits before the cast. Three supplied entries for an MGRS
    // grid give UTM, 100KM and 10KM; an explicit count is never replaced.
    if (level_count == -1 && !supplied.empty())
        level_count = static_cast<std::int32_t>(std::min<std::size_t>(supplied.size(), 1000));
    std::vector<Grid_level> levels;
    switch (static_cast<Grid_type>(type)) {
    case Grid_type::map: {
        Grid_level_properties properties;
        properties.line_style = Grid_level_properties::style_dot;
        levels.push_back(make_level("Map", 0, properties));
        levels.back().finest = true;
        break;
    }
    case Grid_type::utm:
    case Grid_type::mgrs:
    case Grid_type::usng:
        levels = utm_family_levels(type, level_count);
        break;
    case Grid_type::lat_lon_circles:
    case Grid_type::lat_lon_dms:
    case Grid_type::lat_lon:
        levels = lat_lon_levels(type, level_count);
        break;
    default:
        return {};
    }
    // Runs last so that supplied styling wins over the defaults, even the map grid's dotted line.
    apply_supplied(levels, supplied);
    return levels;
}

} // namespace Vexa_runtimecore::Map_renderer
