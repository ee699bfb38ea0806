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
    std::vector<int> counts(std::size_t(columns_) * std::size_t(rows_) + 1, 0);
    each_cell_of(segments, true, [&](int, std::size_t cell) { ++counts[cell + 1]; });
    for (std::size_t c = 1; c < counts.size(); ++c)
        counts[c] += counts[c - 1];
    packed_.resize(std::size_t(counts.back()));
    first_ = counts;
    each_cell_of(segments, false, [&](int id, std::size_t cell) { packed_[std::size_t(counts[cell]++)] = id; });
}

void Segment_grid::insert(int id, const Point_2D& a, const Point_2D& b)
{
    int c0, c1, r0, r1;
    if (!grown_span(a, b, c0, c1, r0, r1)) {
        wide_.push_back(id);
        return;
    }
    if (cells_.empty())
        cells_.resize(std::size_t(columns_) * std::size_t(rows_));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            cells_[std::size_t(r) * std::size_t(columns_) + std::size_t(c)].push_back(id);
}

bool Segment_grid::grown_span(const Point_2D& a, const Point_2D& b, int& c0, int& c1, int& r0, int& r1) const
{
    span(std::min(a.x, b.x) - margin_, std::max(a.x, b.x) + margin_, std::min(a.y, b.y) - margin_,
        std::max(a.y, b.y) + margin_, c0, c1, r0, r1);
    return (c1 - c0 + 1) * (r1 - r0 + 1) <= wide_cells;
}

template <typename Add>
void Segment_grid::each_cell_of(const std::vector<Ring_segment>& segments, bool keep_wide, const Add& add)
{
    for (int id = 0; id < int(segments.size()); ++id) {
        int c0, c1, r0, r1;
        if (!grown_span(segments[std::size_t(id)].from, segments[std::size_t(id)].to, c0, c1, r0, r1)) {
            if (keep_wide)
                wide_.push_back(id);
            continue;
        }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                add(id, std::size_t(r) * std::size_t(columns_) + std::size_t(c));
    }
}

int Segment_grid::cell(double v, double origin, double size, int count) const
{
    return int(std::clamp(std::floor((v - origin) / size), 0.0, double(count - 1)));
}

void Segment_grid::span(double x0, double x1, double y0, double y1, int& c0, int& c1, int& r0, int& r1) const
{
    c0 = cell(x0, extent_.xmin, cell_width_, columns_);
    c1 = cell(x1, extent_.xmin, cell_width_, columns_);
    r0 = cell(y0, extent_.ymin, cell_height_, rows_);
    r1 = cell(y1, extent_.ymin, cell_height_, rows_);
}

} // namespace Vexa_runtimecore::Geometry
