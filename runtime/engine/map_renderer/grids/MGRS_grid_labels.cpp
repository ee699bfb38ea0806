/*
 * Writes the texts of the MGRS levels onto points that are already in map coordinates. A
 * Point_grid holds the line crossings of one zone piece, with the easting and northing of its
 * first column and row inside their square; from these and an index the value of a line follows.
 * Labels go either on the crossings or where lines meet the view's label edges, and in both cases
 * full grid references go through add_mgrs_labels. Points that are NaN or outside the zone's
 * outline get no label, so neighbouring zones do not label each other's ground.
 */
#include "map_renderer/grids/MGRS_grid_renderer.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Grid_output.h"
#include "map_renderer/grids/Label_edge.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_numbers.h"
#include "map_renderer/grids/mgrs_texts.h"
#include "map_renderer/grids/ring_clipping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The labels of the MGRS levels: grid numbers, square letters and grid
// references at line intersections or where lines cross the view's edges.
namespace Vexa_runtimecore::Map_renderer {

using Geometry::Envelope_2D;
using Geometry::Point_2D;

// Reduces a coordinate to its place within the square and writes it in metres (five digits) or
// kilometres (two digits). With squares of 100 km, 4512000 leaves 12000, shown as 12000 or 12.
// Unit 1 switches to metres for intervals below 1000, where kilometres could not tell neighbouring
// lines apart. The result points into the caller's buffer and lasts until the next call with it.
const char* MGRS_grid_renderer::format_grid_number(
    std::int32_t value, char suffix, char (&buffer)[8], int label_units, int interval)
{
    std::int32_t v = value % square_interval;
    if (v < 0)
        v += square_interval;
    const bool metres = label_units == 0 || (label_units == 1 && interval < 1000);
    const std::int32_t shown = metres ? v : v / 1000;
    // Five digits, a suffix and the terminator take seven of the eight bytes.
    if (suffix != 0)
        std::snprintf(buffer, sizeof buffer, metres ? "%05d%c" : "%02d%c", static_cast<int>(shown), suffix);
    else
        std::snprintf(buffer, sizeof buffer, metres ? "%05d" : "%02d", static_cast<int>(shown));
    return buffer;
}

// The text is read at the probe and drawn at the position of the same index, so both lists must
// run in the same order.
void MGRS_grid_renderer::add_mgrs_labels(const std::vector<Point_2D>& positions, const std::vector<Point_2D>& probes,
    Mgrs_text_kind kind, const Grid_level_properties& properties, int horizontal, int vertical, int flag,
    Grid_output& output)
{
    const std::vector<std::string> texts = mgrs_texts(*cache()->get_spatial_reference(), probes);
    for (std::size_t i = 0; i < texts.size() && i < positions.size(); ++i) {
        // Square labels drop the zone and band, so 31UDQ becomes DQ; polar ones drop the single
        // leading letter, so ZAH becomes AH. Shorter texts stay as they are.
        std::string text = texts[i];
        if (kind == square_letters && text.size() >= 5)
            text.erase(0, 3);
        else if (kind == polar_square_letters && text.size() >= 3)
            text.erase(0, 1);
        if (!output.take_vertices(1))
            return;
        output.add_label(positions[i], text, horizontal, vertical, flag, 0, properties);
    }
}

void MGRS_grid_renderer::add_intersection_labels(const Point_grid& grid, const Zone_polygon& outline, int step_x,
    int step_y, const std::vector<std::int32_t>& easting_offsets, const std::vector<std::int32_t>& northing_offsets,
    Grid_output& output)
{
    const auto& rows = grid.rows;
    const std::size_t columns = rows.empty() ? 0 : rows[0].size();
    // Finds the first column whose easting is a multiple of step * interval within the square.
    // With 100 km squares, an origin of 97000, interval 1000 and step 5, it is 3000 / 1000 = 3, so
    // columns 3, 8 and so on are labelled, at 0, 5000 and onward. An origin of 0 gives column 0.
    const std::int32_t column0 = ((square_interval - grid.origin_e) % square_interval / interval_) % step_x;
    const std::int32_t row0 = ((square_interval - grid.origin_n) % square_interval / interval_) % step_y;
    const auto column_labelled = [&](std::size_t c) { return static_cast<std::int32_t>(c) % step_x == column0; };
    const auto row_labelled = [&](std::size_t r) { return static_cast<std::int32_t>(r) % step_y == row0; };
    char buffer[8];
    std::vector<Point_2D> references;
    std::vector<Point_2D> probes;
    for (std::size_t c = 0; c < columns; ++c) {
        if (!column_labelled(c))
            continue;
        // Northings are written along the labelled columns on each row, not just on the labelled
        // rows; the second pass does the same for eastings along the labelled rows.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Point_2D& p = rows[r][c];
            // The budget is asked last, so points without a label cost nothing.
            if (has_nan(p) || !point_in_ring(outline.points, p) || !output.take_vertices(1))
                continue;
            const bool crossing = row_labelled(r);
            const auto index = static_cast<std::int32_t>(r);
            // At a crossing of two labelled lines the alignment changes to make room for the grid
            // reference, which is set to the other side of the point.
            output.add_label(p,
                format_grid_number(
                    interval_ * index + grid.origin_n, northing_suffix_, buffer, label_units_, interval_),
                crossing ? Grid_output::left : Grid_output::right,
                crossing ? Grid_output::baseline : Grid_output::middle, 1, 0, label_style(index, northing_offsets));
            if (crossing || (step_x == 1 && finest_)) {
                references.push_back(p);
                // The probe is moved off the crossing toward larger x and y, because exactly on a
                // line rounding could give the reference of a neighbouring cell.
                probes.push_back({ p.x + 0.01, p.y + 0.01 });
            }
        }
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!row_labelled(r))
            continue;
        for (std::size_t c = 0; c < columns; ++c) {
            const Point_2D& p = rows[r][c];
            if (has_nan(p) || !point_in_ring(outline.points, p) || !output.take_vertices(1))
                continue;
            const auto index = static_cast<std::int32_t>(c);
            output.add_label(p,
                format_grid_number(interval_ * index + grid.origin_e, easting_suffix_, buffer, label_units_, interval_),
                Grid_output::left, column_labelled(c) ? Grid_output::baseline : Grid_output::middle, 1, 90,
                label_style(index, easting_offsets));
        }
    }
    // ancestors_ runs from the parent upward, so back() is the topmost level, and its style is
    // used for the references.
    if (!references.empty())
        add_mgrs_labels(references, probes, whole,
            ancestors_.empty() ? level_properties() : ancestors_.back().properties, Grid_output::right,
            Grid_output::baseline, 1, output);
}

void MGRS_grid_renderer::add_edge_labels(const Point_grid& grid, const Zone_polygon& outline,
    const std::vector<std::int32_t>& easting_offsets, const std::vector<std::int32_t>& northing_offsets,
    const Display_properties& display, Grid_output& output)
{
    const double dpi = display.dpi > 0 ? display.dpi : 96;
    // The inset is in units of 1/72 inch: 30 at 96 dpi becomes 40, then times the pixel ratio.
    const double inset = label_inset_ * (dpi / 72) * output.pixel_ratio;
    std::vector<Label_edge> meridian_edges;
    std::vector<Label_edge> parallel_edges;
    bool steep = false;
    make_label_edges(label_mode_, display, inset, meridian_edges, parallel_edges, steep);
    const auto [low, high] = display.visible_bounds();
    const Envelope_2D visible(low.x, low.y, high.x, high.y);
    const auto meets_view = [&](const Point_2D& a, const Point_2D& b) {
        Envelope_2D span(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        return !has_nan(a) && !has_nan(b) && span.intersects(visible);
    };
    char buffer[8];
    // One line of grid points (a row or a column) labelled where it crosses
    // the edges; start carries the segment of the previous line's first
    // crossing so that the next line's walk begins near it.
    const auto label_line = [&](const std::vector<Point_2D>& points, const std::vector<Label_edge>& edges,
                                const std::string& text, float rotation, const Grid_level_properties& style,
                                std::size_t& start) {
        const std::size_t n = points.size();
        if (n < 2 || edges.empty()) {
            start = 0;
            return;
        }
        // Without a hint from the previous line, a long line is first tested by the boxes around
        // its two halves, sparing a walk along lines far from the view.
        if (start == 0 && n >= 6 && !meets_view(points[0], points[n / 2]) && !meets_view(points[n / 2], points[n - 1]))
            return;
        std::size_t count = 0;
        bool crossed = false;
        for (std::size_t k = 0; k + 1 < n && count < edges.size(); ++k) {
            const Point_2D& a = points[(start + k) % n];
            const Point_2D& b = points[(start + k + 1) % n];
            if (has_nan(a) || has_nan(b))
                continue;
            for (const Label_edge& edge : edges) {
                Point_2D at;
                if (!edge.intersect(a, b, at))
                    continue;
                // A crossing outside the outline gets no label but still counts toward the limit
                // of one per edge.
                if (point_in_ring(outline.points, at) && output.take_vertices(1))
                    output.add_label(at, text, Grid_output::center, Grid_output::middle, 1, rotation, style);
                if (++count == 1) {
                    crossed = true;
                    start = (k + n + start - 1) % n;
                }
                break;
            }
        }
        if (!crossed)
            start = 0;
    };
    const auto& rows = grid.rows;
    std::size_t start = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto index = static_cast<std::int32_t>(r);
        label_line(rows[r], parallel_edges,
            format_grid_number(interval_ * index + grid.origin_n, northing_suffix_, buffer, label_units_, interval_),
            steep ? 90.0f : 0.0f, label_style(index, northing_offsets), start);
    }
    const std::size_t columns = rows.empty() ? 0 : rows[0].size();
    // The hint found along the rows means nothing for columns, which are tested against other
    // edges.
    start = 0;
    std::vector<Point_2D> column;
    for (std::size_t c = 0; c < columns; ++c) {
        column.clear();
        // Points are stored by row, so a column is gathered first; this relies on rows of equal
        // length.
        for (const auto& row : rows)
            column.push_back(row[c]);
        const auto index = static_cast<std::int32_t>(c);
        label_line(column, meridian_edges,
            format_grid_number(interval_ * index + grid.origin_e, easting_suffix_, buffer, label_units_, interval_),
            steep ? 0.0f : 90.0f, label_style(index, easting_offsets), start);
    }

    // Grid references near the view's corners.
    const Envelope_2D screen = screen_rectangle(display);
    const double x0 = screen.xmin;
    const double y0 = screen.ymin;
    const double x1 = screen.xmax;
    const double y1 = screen.ymax;
    // The lines are moved inward by twice the label inset, so the corner references lie further in
    // than the edge labels. Screen y grows downward, hence the negative offset at the bottom.
    const Label_edge top = map_edge_segment({ x0, y0 }, { x1, y0 }, display, 0, 2 * inset);
    const Label_edge bottom = map_edge_segment({ x0, y1 }, { x1, y1 }, display, 0, -2 * inset);
    const Label_edge left = map_edge_segment({ x0, y0 }, { x0, y1 }, display, 2 * inset, 0);
    const Label_edge right = map_edge_segment({ x1, y0 }, { x1, y1 }, display, -2 * inset, 0);
    std::vector<Point_2D> corners;
    for (const auto& [a, b] : { std::pair { &top, &left }, std::pair { &top, &right }, std::pair { &bottom, &left },
             std::pair { &bottom, &right } }) {
        Point_2D at;
        // Testing against the outline leaves a corner to the zone it lies in, although this runs
        // for each zone piece.
        if (a->intersect_pair(*b, at) && !has_nan(at) && point_in_ring(outline.points, at))
            corners.push_back(at);
    }
    if (!corners.empty())
        add_mgrs_labels(corners, corners, whole, ancestors_.empty() ? level_properties() : ancestors_.back().properties,
            Grid_output::center, Grid_output::middle, 0, output);
}

} // namespace Vexa_runtimecore::Map_renderer
