/*
 * Turns a lon/lat box into zone outlines, designation labels and, where the polar model reports a
 * kind, a dashed axis with two letters. Attaching comes first: it sets the extent limit and hands
 * the map's spatial reference to the polar model, which drawing later queries. For a box, the zone
 * model gives a range of zones and bands, valid cells supply their cached outlines, and the pieces
 * go to the output once it grants their vertices. Counts of the cells handled decide at the end
 * whether the output is marked complete.
 */
#include "map_renderer/grids/UTM_grid_renderer.h"

#include "map_renderer/grids/Grid_output.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/UPS_grid.h"
#include "map_renderer/grids/UTM_grid.h"
#include "map_renderer/grids/Zone_polygon.h"
#include "map_renderer/grids/grid_numbers.h"

#include <cstddef>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Envelope_2D;
using Geometry::Point_2D;

namespace {

constexpr int last_zone = 60;

// The ring's points from index first to last, inclusive.
void add_edge(const Zone_polygon& zone, std::int32_t first, std::int32_t last, const Grid_level_properties& properties,
    Grid_output& output)
{
    // Both ends count, so an edge from index 4 to index 8 has five points. A single point makes no
    // line, and indices outside the ring are refused before any vertices are taken.
    const std::int32_t count = last - first + 1;
    if (first < 0 || count < 2 || static_cast<std::size_t>(last) >= zone.points.size())
        return;
    if (output.take_vertices(static_cast<std::size_t>(count)))
        output.add_polyline(zone.points.data() + first, count, properties);
}

// A share of 0 gives a and a share of 1 gives b; between x = 0 and x = 8, a share of 0.25 gives 2.
Point_2D between(const Point_2D& a, const Point_2D& b, double share_of_b)
{
    return { a.x * (1 - share_of_b) + b.x * share_of_b, a.y * (1 - share_of_b) + b.y * share_of_b };
}

} // namespace

UTM_grid_renderer::UTM_grid_renderer(std::string name, std::shared_ptr<UTM_grid> zone_model,
    std::shared_ptr<UPS_grid> ups, const Grid_level_properties& properties)
    : Grid_renderer(std::move(name), properties)
    , zone_model_(std::move(zone_model))
    , ups_(std::move(ups))
{ }

std::string UTM_grid_renderer::zone_label(int zone, char band)
{
    // Zones 0 to 9 get a leading zero, so 5 becomes 05; larger and negative numbers go in as they
    // are.
    std::string text = zone < 10 && zone >= 0 ? "0" : "";
    text += std::to_string(zone);
    text += band;
    return text;
}

void UTM_grid_renderer::on_attached(Envelope_2D& extent_limit)
{
    // The cache must be set by now, as both steps read from it. The polar model needs the spatial
    // reference before generate_for_box asks for its kind and axes.
    extent_limit = get_utm_valid_extent(*cache());
    if (ups_ != nullptr)
        ups_->set_map_spatial_reference(cache()->get_spatial_reference());
}

void UTM_grid_renderer::generate_for_box(
    const Envelope_2D& box, bool draw_lines, bool draw_labels, const Display_properties&, Grid_output& output)
{
    int zone_min = 0;
    int zone_max = 0;
    char band_min = 0;
    char band_max = 0;
    // An empty box or a range the model refuses ends the pass with nothing drawn and both
    // completeness flags as they were.
    if (box.is_empty()
        || !zone_model_->get_zone_range(box.xmin, box.ymin, box.xmax, box.ymax, zone_min, zone_max, band_min, band_max))
        return;
    Projection_cache& projection = *cache();
    const Grid_level_properties& properties = level_properties();
    int drawn = 0;
    int labelled = 0;
    for (int zone = zone_min; zone <= zone_max; ++zone) {
        for (char band = band_min; band <= band_max; ++band) {
            if (!zone_model_->is_valid_zone(zone, band))
                continue;
            const Zone_polygon& polygon = zone_model_->get_zone_polygon(zone, band, projection);
            if (polygon.is_empty())
                continue;
            bool west = false;
            bool south = false;
            bool north = false;
            bool east = false;
            zone_model_->get_missing_neighbours(zone, band, west, south, north, east);
            // A cell leaves its east and north edges to the neighbours, but at the end of the
            // range no later cell in this pass would draw them. For zones 31 to 33 and bands T to
            // U, 33T therefore adds its east edge and 31U its north edge.
            east = east || zone == zone_max;
            north = north || band == band_max;
            // Over the seam zone 1's west edge marks the antimeridian.
            if (zone == last_zone && output.seam)
                east = false;
            if (draw_lines) {
                const auto& start = polygon.edge_start;
                const auto last = static_cast<std::int32_t>(polygon.points.size()) - 1;
                add_edge(polygon, start[Zone_polygon::west], start[Zone_polygon::north], properties, output);
                add_edge(polygon, start[Zone_polygon::south], last, properties, output);
                if (east)
                    add_edge(polygon, start[Zone_polygon::east], start[Zone_polygon::south], properties, output);
                if (north)
                    add_edge(polygon, start[Zone_polygon::north], start[Zone_polygon::east], properties, output);
                ++drawn;
            }
            Point_2D at;
            if (draw_labels && polygon.label_point(at)) {
                if (!has_nan(at) && output.take_vertices(1))
                    output.add_label(
                        at, zone_label(zone, band), Grid_output::center, Grid_output::middle, 1, 0, properties);
                ++labelled;
            }
        }
    }
    if (ups_ != nullptr && ups_->get_kind() != Polar_kind::none) {
        const bool north_cap = ups_->get_kind() == Polar_kind::north;
        Point_2D a;
        Point_2D b;
        if (draw_lines) {
            // The dashes go on a copy because the level's own properties still style the labels
            // below.
            Grid_level_properties dashed = properties;
            dashed.line_style = Grid_level_properties::style_dash;
            ups_->get_meridian_axis(a, b, &projection);
            if (!has_nan(a) && !has_nan(b) && output.take_vertices(2))
                output.add_segment(a, b, dashed);
        }
        if (draw_labels) {
            // This axis is not drawn; it only places the two letters, at a quarter and three
            // quarters of its length. With ends at x = -4 and x = 4 they stand at -2 and 2.
            ups_->get_cross_axis(a, b, &projection);
            if (!has_nan(a) && !has_nan(b) && output.take_vertices(2)) {
                output.add_label(between(a, b, 0.25), north_cap ? "Y" : "A", Grid_output::center, Grid_output::middle,
                    1, 0, properties);
                output.add_label(between(a, b, 0.75), north_cap ? "Z" : "B", Grid_output::center, Grid_output::middle,
                    1, 0, properties);
            }
        }
    }
    // Equality means the box reached as many outlines as the model has zones. A pass that was not
    // asked for lines keeps drawn at 0, and labels are counted separately, so one kind can be
    // complete without the other.
    if (zone_model_->zone_count() == drawn)
        output.lines_complete = true;
    if (zone_model_->zone_count() == labelled)
        output.labels_complete = true;
}

std::shared_ptr<UTM_grid_renderer> make_utm_grid_renderer(std::string name, std::shared_ptr<UTM_grid> zone_model,
    std::shared_ptr<UPS_grid> ups, const Grid_level_properties& properties)
{
    return std::make_shared<UTM_grid_renderer>(std::move(name), std::move(zone_model), std::move(ups), properties);
}

} // namespace Vexa_runtimecore::Map_renderer
