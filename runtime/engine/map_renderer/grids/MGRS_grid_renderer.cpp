/*
 * Draws one level of the MGRS grid and decides when its labels must be made again. update compares
 * ancestor styles, label steps and the view with those last used; generate then either relabels
 * kept pieces or starts afresh. For a box, the zones are walked, build_grid computes the crossings
 * of a zone in UTM and projects them to the map, and generate_cells clips the lines to the zone's
 * outline and labels them. Polar caps take their own path through UPS coordinates. cells_ and
 * cached_extent_ belong together and are cleared together, and a line shared with a visible
 * coarser level takes that level's style.
 */
#include "map_renderer/grids/MGRS_grid_renderer.h"

#include "common/environment/Runtime_environment.h"
#include "geometry/geodetic/length/Operator_geodetic_length.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Grid_output.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/UPS_grid.h"
#include "map_renderer/grids/UTM_grid.h"
#include "map_renderer/grids/Zone_polygon.h"
#include "map_renderer/grids/grid_numbers.h"
#include "map_renderer/grids/grid_options.h"
#include "map_renderer/grids/ring_clipping.h"
#include "map_renderer/grids/transverse_mercator_series.h"
#include "map_renderer/grids/zone_designations.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Envelope_2D;
using Geometry::Point_2D;

namespace {

constexpr std::int32_t square_size = MGRS_grid_renderer::square_interval;
constexpr double utm_scale = 0.9996;
constexpr double degrees = M_PI / 180;
// Geodesic lengths by the ellipsoid, not the map's drawing.
constexpr int geodesic = 0;

// Unlike a missing hemisphere letter of the graticule, an empty text here gives the fallback.
char suffix_of(std::size_t index, char fallback)
{
    const std::string& text = Common::Runtime_environment::instance()->label_text(index);
    return text.empty() ? fallback : text[0];
}

// Takes degrees and returns metres from the central meridian and the Equator, without UTM's false
// easting and northing, so x is negative west of the central meridian and y negative in the south.
Point_2D utm_point(double phi, double lambda, double lambda0)
{
    double x = 0;
    double y = 0;
    tm_forward(phi * degrees, lambda * degrees, lambda0 * degrees, x, y);
    return { x * utm_scale, y * utm_scale };
}

std::int32_t square_remainder(double value)
{
    // fmod keeps the sign of its argument, so negative coordinates are lifted into the square:
    // with 100 km squares, -250000 leaves -50000 and becomes 50000. UTM's false offsets of 500 km
    // and 10,000 km are whole numbers of such squares, so leaving them out does not change the
    // result.
    auto remainder = static_cast<std::int32_t>(std::fmod(std::trunc(value), square_size));
    if (remainder < 0)
        remainder += square_size;
    return remainder;
}

// Gives, for each ancestor in the order of ancestors_, the index of the first line it shares with
// this level. With 100 km squares, an origin of 97000, interval 1000 and an ancestor interval of
// 10000, it is 3000 / 1000 = 3; label_style then matches indices 3, 13, 23 and so on.
std::vector<std::int32_t> ancestor_offsets(
    const std::vector<MGRS_grid_renderer::Ancestor_style>& ancestors, std::int32_t origin, std::int32_t interval)
{
    std::vector<std::int32_t> offsets;
    for (const auto& ancestor : ancestors)
        offsets.push_back(((square_size - origin) % ancestor.ancestor_interval) / interval);
    return offsets;
}

Point_2D mix(const Point_2D& a, const Point_2D& b, double share_of_b)
{
    return { a.x * (1 - share_of_b) + b.x * share_of_b, a.y * (1 - share_of_b) + b.y * share_of_b };
}

// The grid with every point taken through the transformation.
template <typename Grid>
Grid carry(const Grid& grid, const Geometry::Transformation_2D& transformation)
{
    // Works on a copy, because the source grid is shared between zones and with the kept cells.
    Grid carried = grid;
    for (auto& row : carried.rows)
        for (Point_2D& p : row)
            p = transformation.transform_xy(p.x, p.y);
    return carried;
}

// The map carrying one outline's south-west, north-west and north-east
// corners onto another's.
bool corner_transformation(const Zone_polygon& from, const Zone_polygon& to, Geometry::Transformation_2D& out)
{
    Point_2D source[3];
    Point_2D destination[3];
    // Three pairs of points fix an affine map. A corner index outside its ring returns false, and
    // the caller then builds the zone's grid on its own.
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const auto from_index = static_cast<std::size_t>(from.edge_start[at]);
        const auto to_index = static_cast<std::size_t>(to.edge_start[at]);
        if (from_index >= from.points.size() || to_index >= to.points.size())
            return false;
        source[i] = from.points[from_index];
        destination[i] = to.points[to_index];
    }
    return out.initialize_from_points(source, destination);
}

// Points on the border count as outside.
bool strictly_inside(const Envelope_2D& extent, const Point_2D& p)
{
    return p.x > extent.xmin && p.x < extent.xmax && p.y > extent.ymin && p.y < extent.ymax;
}

} // namespace

MGRS_grid_renderer::MGRS_grid_renderer(std::string name, std::shared_ptr<UTM_grid> zone_model,
    std::shared_ptr<UPS_grid> polar_model, const Grid_level_properties& properties, std::int32_t interval,
    std::shared_ptr<MGRS_grid_renderer> parent)
    : Grid_renderer(std::move(name), properties)
    , parent_(std::move(parent))
    , zone_model_(std::move(zone_model))
    , polar_model_(std::move(polar_model))
    , interval_(std::clamp(interval, 100, square_size))
    , easting_suffix_(suffix_of(0, 'e'))
    , northing_suffix_(suffix_of(1, 'n'))
{
    // Starts from parent_, since the parameter has been moved from. The list runs from the direct
    // parent to the topmost level. Style and version are copied, so update can tell when an
    // ancestor has changed, and the ratio says how many of this level's intervals fit into the
    // ancestor's.
    for (auto ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_)
        ancestors_.push_back({ ancestor, ancestor->interval_, ancestor->interval_ / interval_,
            ancestor->level_properties(), ancestor->properties_version() });
}

void MGRS_grid_renderer::on_attached(Envelope_2D& extent_limit)
{
    // The kept pieces hold points in the coordinates of the map they were made for, so they are
    // dropped on attaching.
    extent_limit = get_utm_valid_extent(*cache());
    cells_.clear();
    cached_extent_.set_empty();
    if (polar_model_ != nullptr)
        polar_model_->set_map_spatial_reference(cache()->get_spatial_reference());
}

void MGRS_grid_renderer::set_options(const Grid_options& options)
{
    // Polar levels ignore the label mode and inset, as generate_polar places labels at
    // intersections without consulting either; the units apply to both kinds.
    const bool polar = polar_model_ != nullptr && polar_model_->get_kind() != Polar_kind::none;
    if (!polar) {
        label_mode_ = option_integer(options, option_label_mode).value_or(label_mode_);
        if (const auto inset = option_number(options, option_label_inset))
            label_inset_ = static_cast<float>(std::clamp(*inset, 0.0, 10000.0));
    }
    label_units_ = option_integer(options, option_label_units).value_or(label_units_);
    Grid_renderer::set_options(options);
}

// Chooses how many lines apart the labels stand. False leaves the steps untouched, so callers that
// ignore the result set them beforehand.
bool MGRS_grid_renderer::compute_label_steps(const Display_properties& display, int& step_x, int& step_y) const
{
    if (interval_ >= square_size || cache() == nullptr)
        return false;
    const auto [low, high] = display.visible_bounds();
    double width = high.x - low.x;
    double height = high.y - low.y;
    const auto& reference = cache()->get_spatial_reference();
    const auto unit = reference->get_unit();
    // On a map in degrees the extent says nothing about metres, so the view is measured along
    // geodesics through its middle. A failed measurement counts as 0 and leads to a step of 1.
    if (unit != nullptr && unit->get_unit_type() == Geometry::Unit::angular) {
        const double mid_x = (low.x + high.x) / 2;
        const double mid_y = (low.y + high.y) / 2;
        const auto length = [&](const Point_2D& a, const Point_2D& b) {
            Geometry::Polyline line;
            line.start_path(a.x, a.y);
            line.line_to(b.x, b.y);
            try {
                return Geometry::Operator_geodetic_length::local()->execute(line, reference, geodesic, nullptr);
            } catch (const std::exception&) {
                return 0.0;
            }
        };
        width = length({ low.x, mid_y }, { high.x, mid_y });
        height = length({ mid_x, low.y }, { mid_x, high.y });
    }
    const auto step_of = [this](double side) {
        // At an interval of 1000, a side of 20000 gives 16 and a step of 10, and a side of 8000
        // gives 6.4 and a step of 5. The smaller step of the two sides is used for both
        // directions.
        const double n = side * 0.8 / interval_;
        return n >= 10 ? 10 : n >= 5 ? 5 : 1;
    };
    step_x = step_y = std::min(step_of(width), step_of(height));
    return true;
}

bool MGRS_grid_renderer::update(const Display_properties& display, Grid_output& output)
{
    // A coarser level's changed style shows on the lines it shares.
    for (Ancestor_style& ancestor : ancestors_) {
        // Style copies are refreshed by version number, and lines and labels are both invalidated,
        // since either may be drawn in the ancestor's style.
        if (ancestor.level->properties_version() != ancestor.revision) {
            ancestor.revision = ancestor.level->properties_version();
            ancestor.properties = ancestor.level->level_properties();
            invalidate_lines();
            invalidate_labels();
            return Grid_renderer::update(display, output);
        }
    }
    if (interval_ < square_size && level_properties().labels_visible_at(display.scale)) {
        int step_x = 1;
        int step_y = 1;
        // Intersection labels stay where they are on the map, so they are renewed when the step
        // differs from that of the last labelling pass.
        if ((label_mode_ & 0x01) != 0 && compute_label_steps(display, step_x, step_y)
            && (step_x != label_step_x_ || step_y != label_step_y_))
            invalidate_labels();
        // Edge labels follow the view and are renewed whenever it differs from the one last
        // labelled.
        if ((label_mode_ & ~0x01) != 0) {
            const auto [low, high] = display.visible_bounds();
            const Envelope_2D view(low.x, low.y, high.x, high.y);
            if (!view.equals(labelled_view_))
                invalidate_labels();
        }
    }
    return Grid_renderer::update(display, output);
}

// Computes the crossings of the interval's lines over a rectangle in degrees, with rows from south
// to north and columns from west to east. The grid is laid out around a start point near the
// Equator and the central meridian, then each crossing is taken back to longitude and latitude and
// projected to the map. False means too many points, found out before anything is allocated.
bool MGRS_grid_renderer::build_grid(int zone, const Envelope_2D& rectangle, Point_grid& grid)
{
    const double west = rectangle.xmin;
    const double south = rectangle.ymin;
    const double east = rectangle.xmax;
    const double north = rectangle.ymax;
    // Central meridian in degrees: zone 31 gives 186 - 183 = 3.
    const double lambda0 = 6.0 * zone - 183;
    const double interval = interval_;
    // The latitude nearest the Equator is where the rectangle is widest, so columns counted there
    // suffice for the rest.
    const double phi0 = south >= 0 ? south : north <= 0 ? north : 0;
    const double lambda1 = std::clamp(lambda0, west, east);
    const Point_2D start = utm_point(phi0, lambda1, lambda0);
    // Truncation goes toward 0, so the start lies on a grid line at or before the true point; the
    // extra line in the counts below makes up for the shift.
    const double start_e = std::trunc(start.x / interval) * interval;
    const double start_n = std::trunc(start.y / interval) * interval;

    const Point_2D south_point = utm_point(south, lambda1, lambda0);
    const Point_2D north_point = utm_point(north, lambda1, lambda0);
    const double rows_span = std::hypot(north_point.x - south_point.x, north_point.y - south_point.y);
    double rows_south = 0;
    double rows_north = 0;
    // Rows are needed on one side of the start if the rectangle stays in one hemisphere, and on
    // both if it spans the Equator. A span of 888000 at 100000 gives 9 + 1 = 10 rows north, plus
    // the start row. Columns are handled in the same way about the central meridian.
    if (south >= 0)
        rows_north = std::ceil(rows_span / interval) + 1;
    else if (north <= 0)
        rows_south = std::ceil(rows_span / interval) + 1;
    else {
        rows_north = std::ceil(north_point.y / interval) + 1;
        rows_south = std::ceil(-south_point.y / interval) + 1;
    }
    const Point_2D west_point = utm_point(phi0, west, lambda0);
    const Point_2D east_point = utm_point(phi0, east, lambda0);
    const double columns_span = std::hypot(east_point.x - west_point.x, east_point.y - west_point.y);
    double cols_west = 0;
    double cols_east = 0;
    if (lambda0 >= east)
        cols_west = std::ceil(columns_span / interval) + 1;
    else if (lambda0 <= west)
        cols_east = std::ceil(columns_span / interval) + 1;
    else {
        cols_west = std::ceil(-west_point.x / interval) + 1;
        cols_east = std::ceil(east_point.x / interval) + 1;
    }
    const double row_count = rows_south + rows_north + 1;
    const double column_count = cols_west + cols_east + 1;
    // Written as a negated comparison so that a NaN count is refused too.
    if (!(row_count * column_count <= static_cast<double>(max_grid_points)))
        return false;

    Projection_cache& projection = *cache();
    grid.rows.assign(static_cast<std::size_t>(row_count), {});
    for (std::size_t r = 0; r < grid.rows.size(); ++r) {
        const double northing = start_n + (static_cast<double>(r) - rows_south) * interval;
        auto& row = grid.rows[r];
        row.reserve(static_cast<std::size_t>(column_count));
        for (std::size_t c = 0; c < static_cast<std::size_t>(column_count); ++c) {
            const double easting = start_e + (static_cast<double>(c) - cols_west) * interval;
            double phi = 0;
            double lambda = 0;
            // utm_point multiplied by the scale factor, so it is divided out before the inverse.
            tm_inverse(easting / utm_scale, northing / utm_scale, lambda0 * degrees, phi, lambda);
            double longitude = lambda / degrees;
            // Columns past the antimeridian are held at the limit instead of being wrapped, which
            // would send their points to the far side of the map and draw lines across it.
            if (longitude < -180)
                longitude = -180;
            else if (longitude >= 180)
                longitude = max_longitude;
            Point_2D at;
            // A failed projection leaves a NaN point in place, so rows keep equal length and
            // indices still stand for eastings and northings; users of the grid test for NaN.
            if (!projection.wgs84_to_map({ clamp_grid_longitude(longitude), phi / degrees }, at))
                at = { std::nan(""), std::nan("") };
            row.push_back(at);
        }
    }
    // The values of the first column and row within their square. The value of a line follows from
    // these and its index, without storing its coordinate.
    grid.origin_e = square_remainder(start_e - cols_west * interval);
    grid.origin_n = square_remainder(start_n - rows_south * interval);
    return true;
}

const Grid_level_properties& MGRS_grid_renderer::label_style(
    std::int32_t index, const std::vector<std::int32_t>& offsets) const
{
    // Goes from the topmost ancestor down, so a line shared by several levels takes the coarsest
    // style whose lines are visible. Indices are counted from the grid's first row or column, as
    // the offsets are.
    for (std::size_t i = ancestors_.size(); i-- > 0;) {
        const Ancestor_style& ancestor = ancestors_[i];
        if (ancestor.ratio > 0 && index % ancestor.ratio == offsets[i] && ancestor.properties.lines_visible)
            return ancestor.properties;
    }
    return level_properties();
}

// Draws and labels one zone piece. The grid is either the zone's own, with no transformation, or
// the template that the transformation carries onto this zone.
void MGRS_grid_renderer::generate_cells(const std::shared_ptr<const Point_grid>& projected, const Zone_polygon& outline,
    const Geometry::Transformation_2D* transformation, int step_x, int step_y, bool draw_lines, bool draw_labels,
    const Display_properties& display, Grid_output& output)
{
    Point_grid carried;
    if (transformation != nullptr)
        carried = carry(*projected, *transformation);
    const Point_grid& grid = transformation != nullptr ? carried : *projected;
    const auto& rows = grid.rows;
    if (rows.empty() || rows[0].empty())
        return;
    const auto easting_offsets = ancestor_offsets(ancestors_, grid.origin_e, interval_);
    const auto northing_offsets = ancestor_offsets(ancestors_, grid.origin_n, interval_);
    const bool squares = draw_labels && interval_ == square_size;
    const std::size_t columns = rows[0].size();
    // The ends are taken by value because clipping moves them. The budget is asked only for
    // segments that survive it.
    const auto add_clipped = [&](Point_2D p, Point_2D q, const Grid_level_properties& style) {
        if (has_nan(p) || has_nan(q) || !clip_segment_to_ring(outline.points, p, q) || !output.take_vertices(2))
            return;
        output.add_segment(p, q, style);
    };
    std::vector<Point_2D> positions;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        for (std::size_t c = 0; c + 1 < columns; ++c) {
            const Point_2D& sw = rows[r - 1][c];
            const Point_2D& se = rows[r - 1][c + 1];
            const Point_2D& nw = rows[r][c];
            const Point_2D& ne = rows[r][c + 1];
            if (draw_lines) {
                // A cell draws its west and south sides, so a side shared by two cells is drawn
                // once. The north side of the last row and the east side of the last column are
                // added separately, in the level's own style.
                add_clipped(nw, sw, label_style(static_cast<std::int32_t>(c), easting_offsets));
                add_clipped(sw, se, label_style(static_cast<std::int32_t>(r - 1), northing_offsets));
                if (r + 1 == rows.size())
                    add_clipped(nw, ne, level_properties());
            }
            if (!squares || has_nan(sw) || has_nan(se) || has_nan(nw) || has_nan(ne))
                continue;
            Point_2D sw_clipped = sw;
            Point_2D se_clipped = se;
            // A square whose south side lies wholly outside the outline gets no label.
            if (!clip_segment_to_ring(outline.points, sw_clipped, se_clipped))
                continue;
            // The label goes between the clipped corner and the opposite
            // one; its letters are read there too: a probe near the corner
            // leaves the square where the map bends its edges (lon/lat maps
            // near the poles) and would name the square below.
            Point_2D position;
            // If the zone border cuts off the south-west corner, the label goes midway between the
            // cut and the north-east corner; otherwise midway between the north-west corner and
            // the possibly cut south-east one. This keeps it inside the visible part of a partial
            // square.
            if (!(sw_clipped == sw)) {
                // A sliver with next to no width is left without a label.
                if (!(std::fabs(ne.x - sw_clipped.x) > grid_epsilon))
                    continue;
                position = mix(sw_clipped, ne, 0.5);
            } else {
                if (!(std::fabs(se_clipped.x - nw.x) > grid_epsilon))
                    continue;
                position = mix(nw, se_clipped, 0.5);
            }
            // For an axis-aligned outline the box test alone is enough, which spares the ring
            // test.
            if (strictly_inside(outline.extent, position)
                && (outline.axis_aligned || point_in_ring(outline.points, position)))
                positions.push_back(position);
        }
        if (draw_lines)
            add_clipped(rows[r].back(), rows[r - 1].back(), level_properties());
    }
    // The letters of the squares are made here and not kept, so the square level leaves no cells
    // behind.
    if (squares) {
        if (!positions.empty())
            add_mgrs_labels(positions, positions, square_letters, level_properties(), Grid_output::center,
                Grid_output::middle, 1, output);
        return;
    }
    if (interval_ >= square_size)
        return;
    // Kept whether or not this pass labels: labels that become due while
    // the lines stay are made from the kept pieces.
    if (caching_)
        cells_.push_back({ projected,
            transformation != nullptr ? std::optional<Geometry::Transformation_2D>(*transformation) : std::nullopt,
            outline });
    if (draw_labels)
        generate_labels(grid, outline, step_x, step_y, display, output);
}

// Shared by the first drawing and relabel_cells, which is why it derives the ancestor offsets from
// the grid again. Bit 0x01 of the mode asks for labels at intersections, the other bits for labels
// at the edges; both may be set.
void MGRS_grid_renderer::generate_labels(const Point_grid& grid, const Zone_polygon& outline, int step_x, int step_y,
    const Display_properties& display, Grid_output& output)
{
    if (grid.rows.empty() || grid.rows[0].empty())
        return;
    const auto easting_offsets = ancestor_offsets(ancestors_, grid.origin_e, interval_);
    const auto northing_offsets = ancestor_offsets(ancestors_, grid.origin_n, interval_);
    if ((label_mode_ & 0x01) != 0)
        add_intersection_labels(grid, outline, step_x, step_y, easting_offsets, northing_offsets, output);
    if ((label_mode_ & ~0x01) != 0)
        add_edge_labels(grid, outline, easting_offsets, northing_offsets, display, output);
}

void MGRS_grid_renderer::generate(const Envelope_2D& extent, const Envelope_2D& second, bool draw_lines,
    bool draw_labels, const Display_properties& display, Grid_output& output)
{
    const bool polar = polar_model_ != nullptr && polar_model_->get_kind() != Polar_kind::none;
    if (draw_labels) {
        // These members record what the labels were made for, and update compares against them, so
        // they must be set on the relabelling path too.
        compute_label_steps(display, label_step_x_, label_step_y_);
        const auto [low, high] = display.visible_bounds();
        labelled_view_ = Envelope_2D(low.x, low.y, high.x, high.y);
    }
    // Labels alone come from the kept pieces while those cover the extent;
    // edge labels, made again at every move of the view, while they cover
    // the view.
    if (interval_ < square_size && !draw_lines && draw_labels && !polar && second.is_empty()
        && cached_extent_.contains((label_mode_ & ~0x01) != 0 ? labelled_view_ : extent)) {
        relabel_cells(display, output);
        return;
    }
    // Pieces and extent are emptied before the pass, so one that breaks off cannot leave an extent
    // that the pieces do not fill.
    cells_.clear();
    cached_extent_.set_empty();
    // generate_cells keeps its pieces only while this flag is set, that is, during the base pass
    // of a level that is not polar.
    caching_ = !polar;
    Grid_renderer::generate(extent, second, draw_lines, draw_labels, display, output);
    caching_ = false;
    // The extent is recorded only after a complete pass over a single extent. After a partial one,
    // relabelling would miss the zones that were not reached.
    if (!polar && second.is_empty() && !output.incomplete())
        cached_extent_ = extent;
    if (polar && !extent.is_empty())
        generate_polar(extent, draw_lines, draw_labels, display, output);
}

// Makes labels from the kept pieces without building or projecting a grid, though a piece taken
// from the template is carried onto its zone again.
void MGRS_grid_renderer::relabel_cells(const Display_properties& display, Grid_output& output)
{
    int step_x = 1;
    int step_y = 1;
    compute_label_steps(display, step_x, step_y);
    // Declared outside the loop because grid may point to it; it is overwritten by the next
    // transformed piece.
    Point_grid carried;
    for (const Cell_record& cell : cells_) {
        const Point_grid* grid = cell.grid.get();
        if (cell.transformation) {
            carried = carry(*cell.grid, *cell.transformation);
            grid = &carried;
        }
        generate_labels(*grid, cell.outline, step_x, step_y, display, output);
        if (output.incomplete())
            return;
    }
}

// Draws a polar cap from straight UPS lines. The extent is taken into UPS metres, cut to the box
// of the cap and rounded out to whole intervals; lines, squares or intersections are then
// projected back to the map. If the extent cannot be projected, nothing is drawn.
void MGRS_grid_renderer::generate_polar(const Envelope_2D& extent, bool draw_lines, bool draw_labels,
    const Display_properties& display, Grid_output& output)
{
    Projection_cache& projection = *cache();
    const auto ups = polar_model_->get_spatial_reference();
    if (ups == nullptr)
        return;
    // The extent in UPS metres, from its corners and the middles of its sides.
    const auto polygon = extent_polygon(extent);
    Envelope_2D overlap;
    try {
        const auto projected = projection.project_from_map(ups, polygon);
        const auto* parts = dynamic_cast<const Geometry::Multi_vertex_geometry*>(projected.get());
        if (parts == nullptr)
            return;
        for (int i = 0; i < parts->get_point_count(); ++i) {
            // Points that have no UPS position are left out, so the overlap covers the rest.
            const Point_2D p = parts->get_xy(i);
            if (!has_nan(p))
                overlap.merge(p);
        }
    } catch (const std::exception&) {
        return;
    }
    Point_2D a;
    Point_2D b;
    Point_2D d;
    Point_2D e;
    polar_model_->get_meridian_axis(a, b, nullptr);
    polar_model_->get_cross_axis(d, e, nullptr);
    // The ends of the two axes span the box of the cap, which bounds the number of lines whatever
    // the size of the extent.
    Envelope_2D cap;
    for (const Point_2D& p : { a, b, d, e })
        if (!has_nan(p))
            cap.merge(p);
    if (overlap.is_empty() || cap.is_empty() || !overlap.intersect(cap))
        return;

    const std::vector<Point_2D>& boundary = polar_model_->get_boundary(*zone_model_, projection);
    const auto to_map = [&](const Point_2D& p) {
        Point_2D out { std::nan(""), std::nan("") };
        if (!projection.to_map(ups, p, out))
            out = { std::nan(""), std::nan("") };
        return out;
    };
    bool clip = false;
    for (const Point_2D& corner : { Point_2D { overlap.xmin, overlap.ymin }, Point_2D { overlap.xmin, overlap.ymax },
             Point_2D { overlap.xmax, overlap.ymin }, Point_2D { overlap.xmax, overlap.ymax } }) {
        const Point_2D at = to_map(corner);
        // When the four corners of the overlap lie inside the boundary, lines and labels skip the
        // clipping and ring tests. A corner that cannot be projected turns them on.
        clip = clip || has_nan(at) || !point_in_ring(boundary, at);
    }
    const double interval = interval_;
    const double i0 = std::floor(overlap.xmin / interval);
    const double i1 = std::ceil(overlap.xmax / interval);
    const double j0 = std::floor(overlap.ymin / interval);
    const double j1 = std::ceil(overlap.ymax / interval);
    // The negated comparison also catches NaN; the check precedes the loops, whose length depends
    // on these indices.
    if (!((i1 - i0 + 1) * (j1 - j0 + 1) <= static_cast<double>(max_grid_points))) {
        output.take_vertices(Grid_output::max_vertices);
        return;
    }
    Point_grid grid;
    // The index 0 used by the styles and labels stands for line i0 or j0, so the origin is taken
    // there.
    grid.origin_e = square_remainder(interval * i0);
    grid.origin_n = square_remainder(interval * j0);
    const auto easting_offsets = ancestor_offsets(ancestors_, grid.origin_e, interval_);
    const auto northing_offsets = ancestor_offsets(ancestors_, grid.origin_n, interval_);
    const auto add_line = [&](const Point_2D& from, const Point_2D& to, const Grid_level_properties& style) {
        // A line is a single segment between its two projected ends, with no points in between.
        Point_2D p = to_map(from);
        Point_2D q = to_map(to);
        if (has_nan(p) || has_nan(q) || (clip && !clip_segment_to_ring(boundary, p, q)) || !output.take_vertices(2))
            return;
        output.add_segment(p, q, style);
    };
    if (draw_lines) {
        for (double i = i0; i <= i1; ++i)
            add_line({ i * interval, overlap.ymin }, { i * interval, overlap.ymax },
                label_style(static_cast<std::int32_t>(i - i0), easting_offsets));
        for (double j = j0; j <= j1; ++j)
            add_line({ overlap.xmin, j * interval }, { overlap.xmax, j * interval },
                label_style(static_cast<std::int32_t>(j - j0), northing_offsets));
    }
    if (!draw_labels)
        return;
    if (interval_ >= square_size) {
        // UPS places the pole at 2,000,000 m in both easting and northing.
        constexpr double pole = 2000000;
        std::vector<Point_2D> positions;
        for (double i = i0; i <= i1; ++i) {
            for (double j = j0; j <= j1; ++j) {
                Point_2D centre { i * interval + interval / 2, j * interval + interval / 2 };
                Point_2D at = to_map(centre);
                if (clip && !has_nan(at) && !point_in_ring(boundary, at)) {
                    // A quarter interval toward the pole along the farther axis.
                    const double dx = std::fabs(centre.x - pole);
                    const double dy = std::fabs(centre.y - pole);
                    // With interval 100000, a centre at (1250000, 1950000) is 750000 and 50000
                    // away from the pole, so only x moves, to 1275000. At equal distances both
                    // axes move. If the new point is outside as well, the square stays unlabelled.
                    if (dx >= dy)
                        centre.x += centre.x < pole ? interval / 4 : -interval / 4;
                    if (dy >= dx)
                        centre.y += centre.y < pole ? interval / 4 : -interval / 4;
                    at = to_map(centre);
                }
                if (!has_nan(at) && (!clip || point_in_ring(boundary, at)))
                    positions.push_back(at);
            }
        }
        if (!positions.empty())
            add_mgrs_labels(positions, positions, polar_square_letters, level_properties(), Grid_output::center,
                Grid_output::middle, 1, output);
        return;
    }
    // Crossings are needed only for the labels of the finer levels; the lines above were drawn
    // from their ends.
    for (double j = j0; j <= j1; ++j) {
        grid.rows.emplace_back();
        for (double i = i0; i <= i1; ++i)
            grid.rows.back().push_back(to_map({ i * interval, j * interval }));
    }
    int step_x = 1;
    int step_y = 1;
    compute_label_steps(display, step_x, step_y);
    // add_intersection_labels reads nothing but the points of the outline, so the other fields are
    // left at their defaults.
    Zone_polygon cap_outline;
    cap_outline.points = boundary;
    add_intersection_labels(grid, cap_outline, step_x, step_y, easting_offsets, northing_offsets, output);
}

// Goes through the zones and bands that the box touches and draws each as its own piece, joining
// the bands of a zone into one column where the zone model allows it.
void MGRS_grid_renderer::generate_for_box(
    const Envelope_2D& box, bool draw_lines, bool draw_labels, const Display_properties& display, Grid_output& output)
{
    int step_x = 1;
    int step_y = 1;
    compute_label_steps(display, step_x, step_y);
    int zone_min = 0;
    int zone_max = 0;
    char band_min = 0;
    char band_max = 0;
    if (box.is_empty()
        || !zone_model_->get_zone_range(box.xmin, box.ymin, box.xmax, box.ymax, zone_min, zone_max, band_min, band_max))
        return;
    Projection_cache& projection = *cache();
    // Takes the west and east limits at band_min for the whole column, so it suits zones whose
    // limits do not vary between the bands; both uses are for mergeable columns.
    const auto column_rectangle = [&](int zone) {
        return Envelope_2D(utm_zone_west_limit(zone, band_min), band_south_latitude(band_min),
            utm_zone_east_limit(zone, band_min), band_north_latitude(band_max));
    };
    const auto build = [&](int zone, const Envelope_2D& rectangle) {
        auto grid = std::make_shared<Point_grid>();
        // A grid with too many points yields null, on which the callers end the whole box.
        if (!build_grid(zone, rectangle, *grid)) {
            output.take_vertices(Grid_output::max_vertices);
            return std::shared_ptr<Point_grid>();
        }
        return grid;
    };

    // Where the map draws zones with straight edges, zones are translated
    // copies of each other: the first interior zone's points serve all.
    std::shared_ptr<const Point_grid> template_grid;
    Zone_polygon template_outline;
    // Only zones strictly between the first and last qualify, so the box does not cut the template
    // at its west or east side; at least three zones are needed. The search ends at the first
    // suitable column.
    for (int zone = zone_min + 1; zone < zone_max; ++zone) {
        Zone_polygon column;
        if (!zone_model_->is_column_mergeable(zone, band_min, band_max)
            || !zone_model_->get_column_polygon(zone, band_min, band_max, projection, column) || !column.straight_edges)
            continue;
        // intersect also shrinks the rectangle to the part inside the box, so points are computed
        // for that part alone.
        if (Envelope_2D rectangle = column_rectangle(zone); rectangle.intersect(box)) {
            template_grid = build(zone, rectangle);
            if (template_grid == nullptr)
                return;
            template_outline = std::move(column);
        }
        break;
    }

    for (int zone = zone_min; zone <= zone_max; ++zone) {
        const bool mergeable = zone_model_->is_column_mergeable(zone, band_min, band_max);
        for (char band = band_min; band <= band_max; ++band) {
            if (!zone_model_->is_valid_zone(zone, band))
                continue;
            Zone_polygon column;
            const bool merged
                = mergeable && zone_model_->get_column_polygon(zone, band_min, band_max, projection, column);
            Geometry::Transformation_2D carrying;
            // A straight-edged column reuses the template's points and skips the projection. The
            // break follows because the column already covers the remaining bands.
            if (merged && template_grid != nullptr && column.straight_edges
                && corner_transformation(template_outline, column, carrying)) {
                generate_cells(
                    template_grid, column, &carrying, step_x, step_y, draw_lines, draw_labels, display, output);
                break;
            }
            const Zone_polygon& outline = merged ? column : zone_model_->get_zone_polygon(zone, band, projection);
            Envelope_2D rectangle = merged ? column_rectangle(zone)
                                           : Envelope_2D(utm_zone_west_limit(zone, band), band_south_latitude(band),
                                               utm_zone_east_limit(zone, band), band_north_latitude(band));
            if (!outline.is_empty() && rectangle.intersect(box)) {
                const auto grid = build(zone, rectangle);
                if (grid == nullptr)
                    return;
                generate_cells(grid, outline, nullptr, step_x, step_y, draw_lines, draw_labels, display, output);
            }
            // Tested after each piece, so a spent budget ends the walk before another grid is
            // built.
            if (output.incomplete())
                return;
            // A merged column is one piece: its other bands are drawn.
            if (merged)
                break;
        }
        if (output.incomplete())
            return;
    }
}

} // namespace Vexa_runtimecore::Map_renderer
