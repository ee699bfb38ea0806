#include "geometry/overlay/Segment_grid.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// A segment over more cells than this is kept aside.
constexpr int wide_cells = 64;

} // namespace

Segment_grid::Segment_grid(const Envelope_2D& extent, std::size_t expected, double margin)
    : extent_(extent)
    , margin_(margin)
{
    const double width = std::max(extent.xmax - extent.xmin, margin);
    const double height = std::max(extent.ymax - extent.ymin, margin);
    const double side = std::sqrt(width * height / double(std::max<std::size_t>(expected, 1)));
    columns_ = int(std::clamp(width / side, 1.0, 2048.0));
    rows_ = int(std::clamp(height / side, 1.0, 2048.0));
    cell_width_ = width / columns_;
    cell_height_ = height / rows_;
}

void Segment_grid::fill(const std::vector<Ring_segment>& segments)
{
    // Each segment's cells are found once and walked twice: to count the
    // segments of every cell, then to file them in the cells' order.
    std::vector<Cell_span> spans(segments.size());
    std::vector<int> counts(std::size_t(columns_) * std::size_t(rows_) + 1, 0);
    for (int id = 0; id < int(segments.size()); ++id) {
        Cell_span& cells = spans[std::size_t(id)];
        if (!grown_span(segments[std::size_t(id)].from, segments[std::size_t(id)].to, cells)) {
            wide_.push_back(id);
            // No cells: the second walk passes it by.
            cells = { 1, 0, 1, 0 };
            continue;
        }
        each_cell(cells, [&](std::size_t cell) { ++counts[cell + 1]; });
    }
    for (std::size_t c = 1; c < counts.size(); ++c)
        counts[c] += counts[c - 1];
    packed_.resize(std::size_t(counts.back()));
    first_ = counts;
    for (int id = 0; id < int(segments.size()); ++id)
        each_cell(spans[std::size_t(id)], [&](std::size_t cell) { packed_[std::size_t(counts[cell]++)] = id; });
}

void Segment_grid::insert(int id, const Point_2D& a, const Point_2D& b)
{
    Cell_span cells;
    if (!grown_span(a, b, cells)) {
        wide_.push_back(id);
        return;
    }
    if (cells_.empty())
        cells_.resize(std::size_t(columns_) * std::size_t(rows_));
    each_cell(cells, [&](std::size_t cell) { cells_[cell].push_back(id); });
}

bool Segment_grid::grown_span(const Point_2D& a, const Point_2D& b, Cell_span& cells) const
{
    span(std::min(a.x, b.x) - margin_, std::max(a.x, b.x) + margin_, std::min(a.y, b.y) - margin_,
        std::max(a.y, b.y) + margin_, cells.c0, cells.c1, cells.r0, cells.r1);
    return (cells.c1 - cells.c0 + 1) * (cells.r1 - cells.r0 + 1) <= wide_cells;
}

template <typename Visit>
void Segment_grid::each_cell(const Cell_span& cells, const Visit& visit) const
{
    for (int r = cells.r0; r <= cells.r1; ++r)
        for (int c = cells.c0; c <= cells.c1; ++c)
            visit(std::size_t(r) * std::size_t(columns_) + std::size_t(c));
}

int Segment_grid::cell(double v, double origin, double size, int count) const
{
    // Without std::floor and std::clamp, which showed in the profiles of
    // large unions: below 1 the cell is the first, and from there truncation
    // is the floor. Only finite coordinates come here, as the callers ensure.
    const double q = (v - origin) / size;
    return q < 1.0 ? 0 : q >= double(count - 1) ? count - 1 : int(q);
}

void Segment_grid::span(double x0, double x1, double y0, double y1, int& c0, int& c1, int& r0, int& r1) const
{
    c0 = cell(x0, extent_.xmin, cell_width_, columns_);
    c1 = cell(x1, extent_.xmin, cell_width_, columns_);
    r0 = cell(y0, extent_.ymin, cell_height_, rows_);
    r1 = cell(y1, extent_.ymin, cell_height_, rows_);
}

} // namespace Vexa_runtimecore::Geometry
