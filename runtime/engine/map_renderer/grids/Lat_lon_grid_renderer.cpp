/*
 * Draws meridians and parallels over a map and labels their values. update picks the interval for
 * the map scale and marks lines or labels stale before calling the base update; generate_for_boxes
 * fixes the spacing of interior labels, and generate_for_box walks the lines of one box. A line is
 * densified through the projection cache into a shared point buffer, from which both its polyline
 * and its edge labels are made. interval_ must be positive before generation yields anything, and
 * last_scale_ and last_visible_area_ tell the next update what has changed. Lines and labels are
 * charged to the output's vertex budget, and a refusal ends the work early.
 */
#include "map_renderer/grids/Lat_lon_grid_renderer.h"

#include "common/environment/Runtime_environment.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Grid_output.h"
#include "map_renderer/grids/Label_edge.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_line_densification.h"
#include "map_renderer/grids/grid_numbers.h"
#include "map_renderer/grids/grid_options.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Envelope_2D;
using Geometry::Point_2D;

namespace {

// Both tables run from coarse to fine, because choose_interval searches from the end and takes the
// first entry that fits.
constexpr int table_size = 15;
// The entries are whole numbers of seconds, from 54000 for 15 down to 3 for 1/1200, so rounding to
// seconds in format_dms loses nothing of a line's value.
constexpr double dms_intervals[table_size]
    = { 15, 10, 5, 2.5, 1, 0.5, 0.25, 0.1, 0.05, 0.025, 1.0 / 60, 1.0 / 120, 1.0 / 240, 1.0 / 600, 1.0 / 1200 };
constexpr double decimal_intervals[table_size]
    = { 15, 10, 5, 2.5, 1, 0.5, 0.25, 0.125, 0.05, 0.025, 0.0125, 0.005, 0.0025, 0.00125, 0.0005 };
// The coarsest interval serves scales up to 1:50,000,000.
constexpr double coarsest_scale = 50000000;
// The table entry 0.00125 needs five decimals; with fewer, its lines would be labelled with
// rounded values.
constexpr int decimal_digits = 5;
// Interior lines stop short of the pole of a polar map.
constexpr double polar_line_limit = 87;
// The edge inset is given in units of 1/72 inch and scaled from here to the display's dpi.
constexpr double reference_dpi = 72;

// Runtime environment texts 8 to 11: east, north, west, south.
char hemisphere_letter(std::size_t index)
{
    // An empty text gives 0, which append_letter leaves out; the header's default letters do not
    // come back in that case, because the constructor overwrites them.
    const std::string& text = Common::Runtime_environment::instance()->label_text(index);
    return text.empty() ? 0 : text[0];
}

// Turns a number of lines into the spacing of labelled ones: 4 lines give a step of 2, 7 lines a
// step of 5, 30 lines a step of 10.
std::int32_t label_step(double count)
{
    if (count <= 2)
        return 1;
    if (count <= 5)
        return 2;
    if (count <= 10)
        return 5;
    return 10;
}

// Whether the running index falls on a label step (negative ones too).
bool divides(std::int64_t index, std::int32_t step)
{
    // The remainder of a negative multiple is 0 too, as in -4 % 2, so the sign needs no handling.
    // The step comes from label_step or the initial 10 and is therefore not 0.
    return index % step == 0;
}

void append_letter(std::string& text, char letter)
{
    if (letter != 0)
        text += letter;
}

void place_edge_labels(const std::vector<Label_edge>& edges, const std::vector<Point_2D>& line, const std::string& text,
    float rotation, const Grid_level_properties& properties, Grid_output& output)
{
    // A label costs one vertex of the budget; once that is refused, the remaining points go
    // unlabelled.
    for (const Point_2D& point : edge_label_points(edges, line)) {
        if (!output.take_vertices(1))
            return;
        output.add_label(point, text, Grid_output::center, Grid_output::middle, 1, rotation, properties);
    }
}

bool add_line(const std::vector<Point_2D>& points, const Grid_level_properties& properties, Grid_output& output)
{
    // Too few points to draw is not a failure: false is kept for a refused budget, on which the
    // callers stop.
    if (points.size() < 2)
        return true;
    if (!output.take_vertices(points.size()))
        return false;
    output.add_polyline(points.data(), static_cast<int>(points.size()), properties);
    return true;
}

} // namespace

Lat_lon_grid_renderer::Lat_lon_grid_renderer(std::string name, const Grid_level_properties& properties)
    : Grid_renderer(std::move(name), properties)
    , north_letter_(hemisphere_letter(9))
    , south_letter_(hemisphere_letter(11))
    , east_letter_(hemisphere_letter(8))
    , west_letter_(hemisphere_letter(10))
{ }

double Lat_lon_grid_renderer::choose_interval(double scale, bool dms)
{
    const double* table = dms ? dms_intervals : decimal_intervals;
    for (int i = table_size - 1; i >= 0; --i) {
        if (scale <= table[i] * coarsest_scale / table[0])
            return table[i];
    }
    return table[0];
}

std::string Lat_lon_grid_renderer::format_dms(char letter, double value)
{
    // Rounding before the split lets a carry reach minutes and degrees: 9.99999 becomes 36000
    // seconds and prints as 10 degrees, not as 59 minutes and 60 seconds. NaN fails the range test
    // that follows and gives an empty text before the integer cast.
    const double rounded = std::round(value * 3600);
    // Beyond any latitude or longitude: keep the text short and bounded.
    if (!(std::fabs(rounded) < 1e9))
        return {};
    const auto s = static_cast<std::int64_t>(rounded);
    const std::int64_t d = s / 3600;
    // For 10.5 the total is 37800 seconds: d is 10, m is 630 % 60 = 30 and r is 0.
    const std::int64_t m = s / 60 % 60;
    const std::int64_t r = s % 60;
    std::string text = std::to_string(d);
    // With seconds present the minutes are written even when 0, so the second number is minutes in
    // both forms.
    if (r != 0) {
        text += ' ' + std::to_string(m) + '\'' + std::to_string(r) + '"';
        append_letter(text, letter);
    } else if (m != 0) {
        text += ' ' + std::to_string(m) + '\'';
        append_letter(text, letter);
    } else if (d != 0 && d != 180) {
        append_letter(text, letter);
    }
    return text;
}

std::string Lat_lon_grid_renderer::format_decimal(char letter, double value, int digits)
{
    // At most nine digits keep g within 1e9, so the products in the padding loop stay far inside
    // 64 bits.
    digits = std::clamp(digits, 0, 9);
    const auto g = static_cast<std::int64_t>(std::pow(10, digits));
    const double rounded = std::round(value * static_cast<double>(g));
    if (!(std::fabs(rounded) < 1e15))
        return {};
    const auto n = static_cast<std::int64_t>(rounded);
    const std::int64_t i = n / g;
    std::int64_t f = n - i * g;
    std::string text = std::to_string(i);
    // f has lost its leading zeros as an integer, and the loop puts them back: 0.00125 at five
    // digits gives f = 125, and 100000 exceeds 1250 and 12500 but not 125000, so two zeros are
    // written before 125.
    if (f != 0) {
        text += '.';
        for (std::int64_t power = 10; g > power * f; power *= 10)
            text += '0';
        // Trailing zeros may go only after the padding, which depends on the size of f: 2.5 has f
        // = 50000, needs no padding and ends as 5.
        while (f % 10 == 0)
            f /= 10;
        text += std::to_string(f);
    }
    append_letter(text, letter);
    return text;
}

void Lat_lon_grid_renderer::set_options(const Grid_options& options)
{
    // An option that is absent leaves the current value in place.
    label_mode_ = option_integer(options, option_label_mode).value_or(label_mode_);
    if (const auto inset = option_number(options, option_edge_inset))
        edge_inset_ = static_cast<float>(std::clamp(*inset, 0.0, 10000.0));
    label_format_ = option_integer(options, option_label_format).value_or(label_format_);
    // Forgetting the last scale and area makes the next update see them as changed, so labels
    // follow the new options even if the map has not moved.
    last_scale_ = -1;
    last_visible_area_.set_empty();
    Grid_renderer::set_options(options);
}

bool Lat_lon_grid_renderer::update(const Display_properties& display, Grid_output& output)
{
    const double scale = display.scale;
    const auto [low, high] = display.visible_bounds();
    const Envelope_2D visible(low.x, low.y, high.x, high.y);
    // During an animation the interval is held, unless the flag asks for regeneration or none has
    // been chosen yet (-1).
    if (!animating(display) || (update_flags() & regenerate_while_animating) != 0 || interval_ == -1) {
        const double interval = choose_interval(scale, label_format_ == 1);
        if (interval != interval_) {
            interval_ = interval;
            invalidate_lines();
            invalidate_labels();
        } else if (level_properties().labels_visible_at(scale)) {
            // Edge labels sit where lines meet the view's label lines and go stale with a move of
            // the view. Interior labels keep their map positions and go stale with the scale,
            // which may change their step.
            const bool same_area
                = (visible.is_empty() && last_visible_area_.is_empty()) || visible.equals(last_visible_area_);
            if (!same_area && (label_mode_ & ~interior_labels) != 0)
                invalidate_labels();
            else if (last_scale_ != scale && (label_mode_ & interior_labels) != 0)
                invalidate_labels();
        }
    }
    const bool regenerated = Grid_renderer::update(display, output);
    // Stored after the base update, because generate_for_boxes compares last_scale_ with the
    // display's scale to decide whether the label steps are due again.
    last_visible_area_ = visible;
    last_scale_ = scale;
    return regenerated;
}

void Lat_lon_grid_renderer::generate_for_boxes(const std::vector<Envelope_2D>& boxes, bool draw_lines, bool draw_labels,
    const Display_properties& display, Grid_output& output)
{
    // The total over the boxes gives them one common spacing. It is kept while the scale stays, so
    // labels do not hop between lines as the map is panned.
    if ((label_mode_ & interior_labels) != 0 && last_scale_ != display.scale) {
        double meridians = 0;
        double parallels = 0;
        for (const Envelope_2D& box : boxes) {
            // Counts the multiples of the interval from xmin up to but excluding xmax: -10 to 25
            // at 10 degrees gives 3 - (-1) = 4, the lines -10, 0, 10 and 20.
            meridians += std::ceil(box.xmax / interval_) - std::ceil(box.xmin / interval_);
            parallels += std::ceil(box.ymax / interval_) - std::ceil(box.ymin / interval_);
        }
        meridian_label_step_ = label_step(meridians);
        parallel_label_step_ = label_step(parallels);
    }
    Grid_renderer::generate_for_boxes(boxes, draw_lines, draw_labels, display, output);
}

std::string Lat_lon_grid_renderer::label_text(char letter, double value) const
{
    return label_format_ == 1 ? format_dms(letter, value) : format_decimal(letter, value, decimal_digits);
}

char Lat_lon_grid_renderer::longitude_letter(double longitude) const
{
    // 0 and 180 belong to neither hemisphere and yield 0, meaning no letter. Callers pass the
    // signed value here and its absolute value to label_text.
    if (longitude < 0)
        return west_letter_;
    return longitude > 0 && longitude != 180 ? east_letter_ : 0;
}

char Lat_lon_grid_renderer::latitude_letter(double latitude) const
{
    if (latitude < 0)
        return south_letter_;
    return latitude > 0 ? north_letter_ : 0;
}

void Lat_lon_grid_renderer::generate_for_box(
    const Envelope_2D& box, bool draw_lines, bool draw_labels, const Display_properties& display, Grid_output& output)
{
    const double interval = interval_;
    // interval_ is -1 until update has chosen one, and a step that is not positive would keep the
    // loops below from advancing.
    if (!(interval > 0) || !std::isfinite(interval) || box.is_empty())
        return;
    Projection_cache& projection = *cache();
    const Grid_level_properties& properties = level_properties();
    const bool edge = draw_labels && label_mode_ > 1;
    const bool interior = draw_labels && (label_mode_ & interior_labels) != 0;

    std::vector<Label_edge> meridian_edges;
    std::vector<Label_edge> parallel_edges;
    bool steep = false;
    if (edge) {
        // An inset of 30 at 96 dpi becomes 30 * 96 / 72 = 40, then times the pixel ratio.
        const double dpi = display.dpi > 0 ? display.dpi : 96;
        const double inset = edge_inset_ * (dpi / reference_dpi) * output.pixel_ratio;
        make_label_edges(label_mode_, display, inset, meridian_edges, parallel_edges, steep);
    }
    double west = box.xmin;
    double south = box.ymin;
    const double east = box.xmax;
    double north = box.ymax;
    // Line numbers counted from 0 degrees tie the label steps to round values: west = -25 at 10
    // degrees gives m0 = -2 for the line at -20.
    const std::int64_t m0 = interior ? static_cast<std::int64_t>(std::ceil(west / interval)) : 0;
    const std::int64_t p0 = interior ? static_cast<std::int64_t>(std::ceil(south / interval)) : 0;
    const Polar_kind polar = get_polar_kind();
    if (polar == Polar_kind::south && south < -polar_line_limit)
        south = -polar_line_limit;
    if (polar == Polar_kind::north && north > polar_line_limit)
        north = polar_line_limit;
    if (!draw_lines && !edge && !interior)
        return;

    double lon0 = std::ceil(west / interval) * interval;
    while (lon0 < -180)
        lon0 += interval;
    double lat0 = std::ceil(south / interval) * interval;
    while (lat0 < -90)
        lat0 += interval;
    const float meridian_rotation = steep ? 0 : 90;
    const float parallel_rotation = steep ? 90 : 0;

    // One buffer is refilled for each line, so a line's polyline and edge labels must be made
    // before the next densification.
    std::vector<Point_2D> points;
    // Returns false only when the budget is refused. A point that cannot be projected is skipped
    // with true, so the walk goes on.
    const auto interior_label
        = [&](double lon, double lat, const std::string& text, bool major, float rotation, int major_horizontal) {
              Point_2D at;
              if (!projection.wgs84_to_map({ std::clamp(lon, -max_longitude, max_longitude), lat }, at) || has_nan(at))
                  return true;
              if (!output.take_vertices(1))
                  return false;
              // Where two labelled lines cross, both loops place a label at the same point;
              // aligning one right and the other left keeps them from covering each other.
              output.add_label(at, text, major ? major_horizontal : Grid_output::center,
                  major ? Grid_output::bottom : Grid_output::middle, 1, rotation, properties);
              return true;
          };

    int walked = 0;
    std::int64_t m = m0;
    // East itself is excluded, since the frame draws that side. The index advances in the loop
    // header, so it stays in step when a line is skipped.
    for (double lon = lon0; lon < east; lon += interval, ++m) {
        if (++walked > max_lines_per_pass || output.incomplete()) {
            output.take_vertices(Grid_output::max_vertices);
            return;
        }
        densify_geodetic_segment({ lon, south }, { lon, north }, projection, points, grid_line_tolerance);
        if (points.size() < 2)
            continue;
        if (draw_lines && !add_line(points, properties, output))
            return;
        if (edge)
            place_edge_labels(meridian_edges, points, label_text(longitude_letter(lon), std::fabs(lon)),
                meridian_rotation, properties, output);
        // A labelled meridian carries the latitude of the parallels it crosses; the loop over
        // parallels below does the converse with longitudes turned by 90 degrees.
        if (interior && divides(m, meridian_label_step_)) {
            std::int64_t p = p0;
            int row = 0;
            for (double lat = lat0; lat < north && ++row <= max_lines_per_pass; lat += interval, ++p) {
                if (!interior_label(lon, lat, label_text(latitude_letter(lat), std::fabs(lat)),
                        divides(p, parallel_label_step_), 0, Grid_output::right))
                    return;
            }
        }
    }

    walked = 0;
    std::int64_t p = p0;
    for (double lat = lat0; lat < north; lat += interval, ++p) {
        if (++walked > max_lines_per_pass || output.incomplete()) {
            output.take_vertices(Grid_output::max_vertices);
            return;
        }
        densify_geodetic_segment({ west, lat }, { east, lat }, projection, points, grid_line_tolerance);
        if (points.size() < 2)
            continue;
        if (draw_lines && !add_line(points, properties, output))
            return;
        if (edge)
            place_edge_labels(parallel_edges, points, label_text(latitude_letter(lat), std::fabs(lat)),
                parallel_rotation, properties, output);
        if (interior && divides(p, parallel_label_step_)) {
            std::int64_t column = m0;
            int count = 0;
            for (double lon = lon0; lon < east && ++count <= max_lines_per_pass; lon += interval, ++column) {
                if (!interior_label(lon, lat, label_text(longitude_letter(lon), std::fabs(lon)),
                        divides(column, meridian_label_step_), 90, Grid_output::left))
                    return;
            }
        }
    }

    if (draw_lines) {
        const auto frame_edge = [&](const Point_2D& from, const Point_2D& to) {
            densify_geodetic_segment(from, to, projection, points, grid_line_tolerance);
            return add_line(points, properties, output);
        };
        // A wrap-around display gets no west side, while the east side is still drawn.
        if (!display.wrap_around && !frame_edge({ west, south }, { west, north }))
            return;
        if (!frame_edge({ west, north }, { east, north }) || !frame_edge({ east, north }, { east, south })
            || !frame_edge({ east, south }, { west, south }))
            return;
    }
    // The loop over meridians stops short of east, so the 180 line gets its edge labels here,
    // without a letter.
    if (edge && display.wrap_around) {
        densify_geodetic_segment(
            { max_longitude, south }, { max_longitude, north }, projection, points, grid_line_tolerance);
        if (points.size() >= 2)
            place_edge_labels(meridian_edges, points, label_text(0, 180), meridian_rotation, properties, output);
    }
}

} // namespace Vexa_runtimecore::Map_renderer
