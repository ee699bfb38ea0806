/*
 * Images a geometry on a square grid of 2-bit cells, so that point and envelope queries can be
 * answered by reading a few cells. Polygons are first filled as inside, then the outlines of
 * polygons and polylines are stroked as border, wide enough to cover the tolerance and the
 * rounding to cells. The rasterizer sends its spans to a callback that ORs them into the finest
 * level; finish then derives the coarser levels and frees both helpers. Geometries must be added
 * before finish, and queries give full answers only after it, since large envelopes are looked up
 * in the coarser levels.
 */
#include "geometry/accelerators/Rasterized_geometry_2D.h"

#include "geometry/accelerators/Scanline_rasterizer.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/segments/Segment.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int smallest_level_size = 8;

int words_per_row_of(int size)
{
    // Sixteen cells share a 32-bit word, rounded up to whole words per row: 64 cells need 4 words,
    // 8 cells need 1.
    return (2 * size + 31) / 32;
}

int grid_size_of(int request)
{
    // A request of 16384 gives 2 * 128 = 256 cells a side; small requests are raised to 64.
    return std::max(64, int(2.0 * std::sqrt(double(request)) + 0.5));
}

} // namespace

// Writes the spans of the rasterizer into the finest level with the value in
// force; a change of value first lets the rasterizer pass the spans it still
// holds, which were made under the old value.
class Rasterized_geometry_2D::Scan_callback_impl final : public Scanline_rasterizer::Scan_callback
{
public:
    Scan_callback_impl(std::vector<std::uint32_t>& cells, int words_per_row, int size)
        : cells_(cells)
        , words_per_row_(words_per_row)
        , size_(size)
    { }

    void set_rasterizer(Scanline_rasterizer& rasterizer) { rasterizer_ = &rasterizer; }

    void set_value(int value)
    {
        if (value == value_)
            return;
        // The flush must come before the assignment, or spans of the polygon fill still held back
        // would be written as border.
        rasterizer_->flush();
        value_ = value;
    }

    void on_spans(const int* spans, int count) override
    {
        const std::uint32_t value = std::uint32_t(value_);
        // A span is three ints: first column, end column (exclusive) and row. Only the end is
        // clipped here, to the grid width.
        for (int s = 0; s < count; ++s, spans += 3) {
            std::uint32_t* row = cells_.data() + std::size_t(spans[2]) * std::size_t(words_per_row_);
            const int end = std::min(spans[1], size_);
            // Column 37 lies in word 2 at bit 10. The OR keeps earlier marks, so a border drawn
            // over the inside still reads as border.
            for (int c = spans[0]; c < end; ++c)
                row[c >> 4] |= value << ((c & 15) * 2);
        }
    }

private:
    std::vector<std::uint32_t>& cells_;
    int words_per_row_;
    int size_;
    // Always set before the first span.
    int value_ = -1;
    Scanline_rasterizer* rasterizer_ = nullptr;
};

std::shared_ptr<Rasterized_geometry_2D> Rasterized_geometry_2D::create(
    const Envelope_2D& envelope, double tolerance, int raster_size_request)
{
    return std::shared_ptr<Rasterized_geometry_2D>(
        new Rasterized_geometry_2D(envelope, tolerance, raster_size_request));
}

Rasterized_geometry_2D::Rasterized_geometry_2D(const Envelope_2D& envelope, double tolerance, int raster_size_request)
    : raster_size_request_(raster_size_request)
    , words_per_row_(words_per_row_of(grid_size_of(raster_size_request)))
    , size_(grid_size_of(raster_size_request))
    , tolerance_(tolerance)
{
    // All levels lie one after another in one vector, finest first. A side of 256 gives levels
    // 256, 128, 64, 32, 16 and 8 with 4096 + 1024 + 256 + 64 + 16 + 8 = 5464 words.
    std::size_t words = 0;
    for (int level_size = size_; level_size >= smallest_level_size; level_size /= 2)
        words += std::size_t(level_size) * std::size_t(words_per_row_of(level_size));
    cells_.assign(words, 0);

    rasterizer_ = std::make_unique<Scanline_rasterizer>();
    callback_ = std::make_unique<Scan_callback_impl>(cells_, words_per_row_, size_);
    // The two helpers refer to each other: the rasterizer passes spans to the callback, and the
    // callback flushes the rasterizer when the value changes.
    callback_->set_rasterizer(*rasterizer_);
    rasterizer_->init(size_, size_, *callback_);

    extent_ = envelope;
    if (!extent_.is_empty()) {
        extent_.inflate(tolerance, tolerance);
        // The negated comparison also catches NaN bounds, which would otherwise spoil the scales.
        if (extent_.is_empty() || !(extent_.xmin <= extent_.xmax && extent_.ymin <= extent_.ymax))
            extent_.set_empty();
    }
    // The extent maps to the box [1, size - 2] on both axes, each scaled on
    // its own, with cells never smaller than the tolerance.
    const double g = size_ - 3;
    if (!extent_.is_empty()) {
        const Point_2D centre = extent_.get_center();
        // A small extent is widened about its centre. With 64 cells g is 61, so at tolerance 1 an
        // extent from 10 to 12 is treated as 61 wide: the scale is 1 and the centre 11 lands on
        // 31.5, the middle of 1 to 62.
        const double ew = std::max(extent_.get_width(), g * tolerance);
        const double eh = std::max(extent_.get_height(), g * tolerance);
        // A zero size, possible only without a tolerance, would divide by zero; scales and offsets
        // then keep their initial values.
        if (ew != 0.0 && eh != 0.0) {
            scale_x_ = g / ew;
            scale_y_ = g / eh;
            offset_x_ = 1.0 - scale_x_ * (centre.x - ew * 0.5);
            offset_y_ = 1.0 - scale_y_ * (centre.y - eh * 0.5);
        }
    }
    mapping_.xx = scale_x_;
    mapping_.xy = 0.0;
    mapping_.xd = offset_x_;
    mapping_.yx = 0.0;
    mapping_.yy = scale_y_;
    mapping_.yd = offset_y_;
}

Rasterized_geometry_2D::~Rasterized_geometry_2D() = default;

void Rasterized_geometry_2D::add_geometry(const Geometry& geometry)
{
    if (!rasterizer_)
        throw std::logic_error("calling add_geometry after finish");
    if (geometry.is_empty())
        return;
    const int type = geometry.get_type();
    if (type == Geometry_type::Polyline || type == Geometry_type::Polygon) {
        add_multi_path(static_cast<const Multi_path_impl&>(*geometry.get_impl()));
    } else if ((type & Geometry_kind::segment) != 0) {
        // A lone segment becomes a polyline of one path, so it is only stroked. An envelope
        // becomes a polygon below, so its interior is filled too.
        Multi_path_impl polyline(false);
        polyline.add_segment(static_cast<const Segment&>(geometry), true);
        add_multi_path(polyline);
    } else if (type == Geometry_type::Envelope) {
        Envelope_2D rectangle;
        geometry.query_envelope_2D(rectangle);
        Multi_path_impl polygon(true);
        polygon.add_envelope(rectangle, false);
        add_multi_path(polygon);
    } else if (type == Geometry_type::Point || type == Geometry_type::Multi_point) {
        Envelope_2D bounds;
        geometry.query_envelope_2D(bounds);
        if (!bounds.intersects(extent_))
            return;
        callback_->set_value(border);
        throw_internal_error();
    } else {
        throw_internal_error();
    }
}

void Rasterized_geometry_2D::add_multi_path(const Multi_path_impl& multipath)
{
    Envelope_2D bounds;
    multipath.query_envelope_2D(bounds);
    if (!bounds.intersects(extent_))
        return;
    if (multipath.get_type() == Geometry_type::Polygon) {
        // The fill goes through mapping_ because the vertices are in the geometry's coordinates.
        // The strokes further down are computed in grid coordinates already, hence the identity
        // transformation set for them.
        callback_->set_value(inside);
        rasterizer_->set_transformation(mapping_);
        rasterizer_->add_multi_path(multipath);
        rasterizer_->render();
    }
    callback_->set_value(border);
    rasterizer_->set_transformation(Transformation_2D());
    stroke_segments(multipath);
}

void Rasterized_geometry_2D::stroke_segments(const Multi_path_impl& multipath)
{
    // The tolerance in cells, by the root mean square of the two scales, plus 1.5 cells for
    // rounding: with both scales 2 and a tolerance of 0.25 the half width is 0.5 + 1.5 = 2.
    const double half_width = tolerance_ * std::sqrt((scale_x_ * scale_x_ + scale_y_ * scale_y_) * 0.5) + 1.5;
    const auto to_grid = [this](const Point_2D& p) { return mapping_.transform_xy(p.x, p.y); };
    Multi_path_impl::Segment_iterator_impl segments(multipath);
    while (segments.next_path()) {
        // The start of the rectangle to draw; a run of segments shorter than
        // half a cell waits as one pending rectangle from the run's start.
        bool have_start = false;
        bool pending = false;
        Point_2D start;
        Point_2D pending_end;
        while (const Segment* segment = segments.next_segment()) {
            Envelope_2D box;
            box.set_coords(segment->get_start_xy().x, segment->get_start_xy().y, segment->get_start_xy().x,
                segment->get_start_xy().y);
            box.merge(segment->get_end_xy());
            // A segment off the extent leaves no mark but breaks the run: what is pending is
            // drawn, and the next segment that meets the extent starts afresh from its own start
            // point.
            if (!box.intersects(extent_)) {
                if (pending)
                    draw_rectangle(start, pending_end, half_width);
                pending = false;
                have_start = false;
                continue;
            }
            const Point_2D end = to_grid(segment->get_end_xy());
            if (!have_start) {
                start = to_grid(segment->get_start_xy());
                have_start = true;
            }
            // Measured from the start of the run, not of the segment. Ends at 0.2, 0.4 and 0.7
            // cells from the start give one rectangle from 0 to 0.7; the skipped points lie within
            // half a cell of the start, which the stroke's width covers.
            if (std::hypot(end.x - start.x, end.y - start.y) < 0.5) {
                pending = true;
                pending_end = end;
            } else {
                draw_rectangle(start, end, half_width);
                pending = false;
                start = end;
            }
        }
        // Without this a path that ends in a short run, or is smaller than half a cell altogether,
        // would lose its border there.
        if (pending)
            draw_rectangle(start, pending_end, half_width);
    }
}

void Rasterized_geometry_2D::draw_rectangle(const Point_2D& start, const Point_2D& end, double half_width)
{
    double dx = end.x - start.x;
    double dy = end.y - start.y;
    double length = std::sqrt(dx * dx + dy * dy);
    // A run that returns to its start has no direction; taking the x axis gives a square of side 2
    // * half_width around the point.
    if (length == 0.0) {
        dx = 1.0;
        dy = 0.0;
        length = 1.0;
    }
    // Along and across the segment, half_width long.
    const double ux = dx / length * half_width;
    const double uy = dy / length * half_width;
    const double nx = -uy;
    const double ny = ux;
    // The rectangle reaches half_width past both ends, which closes the joints between segments.
    // From (10, 10) to (14, 10) with half width 2 the corners are (8, 12), (8, 8), (16, 8) and
    // (16, 12).
    const Point_2D corners[4] = {
        { start.x - ux + nx, start.y - uy + ny },
        { start.x - ux - nx, start.y - uy - ny },
        { end.x + ux - nx, end.y + uy - ny },
        { end.x + ux + nx, end.y + uy + ny },
    };
    rasterizer_->add_quad(corners);
    // Each quad is rendered by itself, so that the even-odd fill does not cancel the overlap of
    // neighbouring quads.
    rasterizer_->render();
}

void Rasterized_geometry_2D::finish()
{
    if (!rasterizer_)
        throw std::logic_error("duplicate call");
    // Spans still held back must reach the finest level before the coarser ones are derived from
    // it. The empty rasterizer_ afterwards marks the raster as finished.
    rasterizer_->flush();
    build_coarser_levels();
    rasterizer_.reset();
    callback_.reset();
}

void Rasterized_geometry_2D::build_coarser_levels()
{
    int fine_offset = 0;
    for (int fine_size = size_; fine_size / 2 >= smallest_level_size; fine_size /= 2) {
        const int fine_words = words_per_row_of(fine_size);
        const int coarse_size = fine_size / 2;
        const int coarse_words = words_per_row_of(coarse_size);
        const int coarse_offset = fine_offset + fine_size * fine_words;
        for (int r = 0; r < coarse_size; ++r) {
            for (int c = 0; c < coarse_size; ++c) {
                // Each coarse cell is the OR of the 2 by 2 cells under it, so it is 0 only when
                // all four are. Cells 0, 1, 0 and 2 give 3, which the queries read as border.
                const int value = cell(fine_offset, fine_words, 2 * c, 2 * r)
                    | cell(fine_offset, fine_words, 2 * c + 1, 2 * r) | cell(fine_offset, fine_words, 2 * c, 2 * r + 1)
                    | cell(fine_offset, fine_words, 2 * c + 1, 2 * r + 1);
                cells_[std::size_t(coarse_offset + r * coarse_words + (c >> 4))] |= std::uint32_t(value)
                    << ((c & 15) * 2);
            }
        }
        // Every level is built from the one just completed, so the loop has to run from fine to
        // coarse.
        fine_offset = coarse_offset;
    }
}

int Rasterized_geometry_2D::cell(int level_offset, int words_per_row, int column, int row) const
{
    const std::uint32_t word = cells_[std::size_t(level_offset + row * words_per_row + (column >> 4))];
    return int((word >> ((column & 15) * 2)) & 3u);
}

int Rasterized_geometry_2D::to_cell(double value, double scale, double offset) const
{
    // Rounds to the nearest cell, so cell 5 covers grid values from 4.5 up to but not including
    // 5.5. The range is tested before the conversion to int, which is undefined for values that do
    // not fit.
    const double grid = std::floor(scale * value + offset + 0.5);
    // Also false for NaN.
    if (!(grid >= 0.0 && grid <= size_ - 1))
        return -1;
    return int(grid);
}

int Rasterized_geometry_2D::query_point_in_geometry(double x, double y) const
{
    const int column = to_cell(x, scale_x_, offset_x_);
    const int row = to_cell(y, scale_y_, offset_y_);
    if (column < 0 || row < 0)
        return outside;
    const int value = cell(0, words_per_row_, column, row);
    // 2 and 3 both count as border; 3 arises where a stroke covers the fill.
    return value == 0 ? outside : value == 1 ? inside : border;
}

int Rasterized_geometry_2D::query_envelope_in_geometry(const Envelope_2D& envelope) const
{
    if (envelope.is_empty() || extent_.is_empty())
        return outside;
    Envelope_2D part = envelope;
    if (!part.intersect(extent_))
        return outside;
    // Clamped to the grid; the intersection with the extent keeps the
    // corners within a cell of it.
    const auto clamp_cell = [this](double value, double scale, double offset) {
        const double grid = std::floor(scale * value + offset + 0.5);
        return int(std::clamp(grid, -1.0, double(size_)));
    };
    int c0 = std::max(clamp_cell(part.xmin, scale_x_, offset_x_), 0);
    int c1 = std::min(clamp_cell(part.xmax, scale_x_, offset_x_), size_ - 1);
    int r0 = std::max(clamp_cell(part.ymin, scale_y_, offset_y_), 0);
    int r1 = std::min(clamp_cell(part.ymax, scale_y_, offset_y_), size_ - 1);
    // A range wholly off the grid was clamped to -1 or size_, so the limits above turn it into an
    // empty one.
    if (c0 > c1 || r0 > r1)
        return outside;
    int level_offset = 0;
    int level_size = size_;
    for (;;) {
        // Goes to coarser levels until few cells are left to read. On a 64 grid, columns 10 to 50
        // and rows 10 to 30 give 800, then 200, then 50, and at level 8 columns 1 to 6 and rows 1
        // to 3 give 10, which stops the loop. The test for 16 keeps it from passing the last
        // stored level.
        const int n = std::max(r1 - r0, 1) * std::max(c1 - c0, 1);
        if (n < 32 || level_size < 16)
            break;
        level_offset += level_size * words_per_row_of(level_size);
        level_size /= 2;
        c0 /= 2;
        c1 /= 2;
        r0 /= 2;
        r1 /= 2;
    }
    const int words = words_per_row_of(level_size);
    int value = 0;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            value = cell(level_offset, words, c, r);
            if (value >= border)
                return border;
        }
    }
    // No cell read was border, so the range is taken to lie on one side of the outline and the
    // last cell read speaks for all of it.
    return value == 0 ? outside : inside;
}

} // namespace Vexa_runtimecore::Geometry
