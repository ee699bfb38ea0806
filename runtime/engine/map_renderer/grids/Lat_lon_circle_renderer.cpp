/*
 * Draws and names the polar circles, the tropics, the equator and the prime meridian within each
 * geographic box it is given. An update first drops lines or labels that no longer suit the view,
 * then lets the base decide what to regenerate. Generation in turn records the visible bounds and
 * the scale it worked with, and the next update compares the view against these.
 */
#include "map_renderer/grids/Lat_lon_circle_renderer.h"

#include "common/environment/Runtime_environment.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Grid_output.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_line_densification.h"
#include "map_renderer/grids/grid_numbers.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Envelope_2D;
using Geometry::Point_2D;

namespace {

// The two latitudes add up to 90 degrees, as both follow from the same axial tilt, so they have to
// change together.
constexpr double polar_circle = 66.56222222222222; // 66°33'44"
constexpr double tropic = 23.43777777777778; // 23°26'16"
// Zooming in this many times regenerates the lines.
constexpr double zoom_in_regeneration = 5;

// The constructor takes texts 2 to 7 in the order of its lines, from the northern polar circle to
// the prime meridian, so the text table must keep that order.
const std::string& grid_text(std::size_t index)
{
    return Common::Runtime_environment::instance()->label_text(index);
}

// NaN never equals itself; without the second test a view with NaN bounds would look changed, and
// lose its labels, at each update.
bool same_coordinate(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

Lat_lon_circle_renderer::Lat_lon_circle_renderer(std::string name, const Grid_level_properties& properties)
    : Grid_renderer(std::move(name), properties)
    , parallels_ { { polar_circle, grid_text(2), level_style }, { tropic, grid_text(3), level_style },
        { 0, grid_text(4), Grid_level_properties::style_solid }, { -tropic, grid_text(5), level_style },
        { -polar_circle, grid_text(6), level_style } }
    , meridians_ { { 0, grid_text(7), Grid_level_properties::style_solid } }
{ }

bool Lat_lon_circle_renderer::update(const Display_properties& display, Grid_output& output)
{
    // Label positions depend on the visible part of a line, so a plain pan invalidates them but
    // not the lines. During an animation both tests are skipped unless the flag asks for them.
    if (!animating(display) || (update_flags() & regenerate_while_animating) != 0) {
        const auto [low, high] = display.visible_bounds();
        if (!same_coordinate(low.x, last_bounds_min_.x) || !same_coordinate(low.y, last_bounds_min_.y)
            || !same_coordinate(high.x, last_bounds_max_.x) || !same_coordinate(high.y, last_bounds_max_.y))
            invalidate_labels();
        // Scale is a denominator that shrinks on zooming in: lines made at 50,000,000 are dropped
        // at 10,000,000, where the ratio reaches 5.
        if (last_line_scale_ / display.scale >= zoom_in_regeneration) {
            invalidate_lines();
            invalidate_labels();
        }
    }
    return Grid_renderer::update(display, output);
}

void Lat_lon_circle_renderer::generate_for_box(
    const Envelope_2D& box, bool draw_lines, bool draw_labels, const Display_properties& display, Grid_output& output)
{
    if (box.is_empty())
        return;
    Projection_cache& projection = *cache();
    // A copy, because its line style is overwritten for each line; own_style keeps the level's
    // own.
    Grid_level_properties properties = level_properties();
    const std::int32_t own_style = properties.line_style;
    const bool pannable = projection.is_pannable();
    const double west = box.xmin;
    const double south = box.ymin;
    const double east = box.xmax;
    const double north = box.ymax;

    const auto [low, high] = display.visible_bounds();
    last_bounds_min_ = low;
    last_bounds_max_ = high;
    Envelope_2D visible;
    if (!has_nan(low) && !has_nan(high))
        visible = Envelope_2D(low.x, low.y, high.x, high.y);

    std::vector<Point_2D> points;
    const auto add_line = [&]() {
        if (points.size() < 2 || !output.take_vertices(points.size()))
            return;
        output.add_polyline(points.data(), static_cast<int>(points.size()), properties);
    };
    const auto add_name = [&](const Point_2D& at, const std::string& name) {
        if (!has_nan(at) && output.take_vertices(1))
            output.add_label(at, name, Grid_output::center, Grid_output::bottom, 1, 0, properties);
    };
    const auto style_of = [&](const Special_line& line) { return line.style == level_style ? own_style : line.style; };

    for (const Special_line& parallel : parallels_) {
        properties.line_style = style_of(parallel);
        // Written as a negation so that a NaN box side skips the line too.
        if (!(south <= parallel.value && parallel.value <= north))
            continue;
        // Needed for labels alone as well, since a pannable map places the name from these points.
        densify_geodetic_segment(
            { west, parallel.value }, { east, parallel.value }, projection, points, grid_line_tolerance);
        if (draw_lines)
            add_line();
        // A view over the seam labels each parallel in its western extent.
        if (draw_labels && !(output.seam && west > 0)) {
            // Stays NaN when no place is found, which makes add_name leave the name out.
            Point_2D at { nan_value(), nan_value() };
            if (pannable)
                label_point_on_visible_line(display, points, at, visible, 0.5);
            else if (!projection.wgs84_to_map(
                         { std::clamp((west + east) / 2, -max_longitude, max_longitude), parallel.value }, at))
                at = { nan_value(), nan_value() };
            add_name(at, parallel.name);
        }
    }
    for (const Special_line& meridian : meridians_) {
        properties.line_style = style_of(meridian);
        if (!(west <= meridian.value && meridian.value <= east))
            continue;
        if (draw_lines && get_polar_kind() != Polar_kind::none) {
            // On a polar map the opposite meridian continues the line beyond the pole. For 0 it is
            // 180; a value of 30 would give 210 and wrap to -150. It gets no name.
            double opposite = meridian.value + 180;
            if (opposite > 180)
                opposite -= 360;
            densify_geodetic_segment({ opposite, south }, { opposite, north }, projection, points, grid_line_tolerance);
            add_line();
        }
        // Has to follow the opposite meridian, because the name below is placed from points.
        densify_geodetic_segment(
            { meridian.value, south }, { meridian.value, north }, projection, points, grid_line_tolerance);
        if (draw_lines)
            add_line();
        if (draw_labels) {
            Point_2D at { nan_value(), nan_value() };
            if (pannable)
                label_point_on_visible_line(display, points, at, visible, 0.7);
            else if (!projection.wgs84_to_map(
                         { std::clamp(meridian.value, -max_longitude, max_longitude), (south + north) / 2 }, at))
                at = { nan_value(), nan_value() };
            add_name(at, meridian.name);
        }
    }
    // A pass with labels only keeps the old scale, as the lines still date from it.
    if (draw_lines)
        last_line_scale_ = display.scale;
}

} // namespace Vexa_runtimecore::Map_renderer
