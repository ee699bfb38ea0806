#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <cstddef>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// One segment of a ring: its ends, and where it stands (operand, path, and
// its place in the path).
struct Ring_segment
{
    Point_2D from;
    Point_2D to;
    int operand;
    int path;
    int index;
};

// Segments by the cells of a regular grid their boxes, grown by the margin,
// meet; those over too many cells are kept aside and met by every query.
// The segments come all at once (fill) or one by one (insert).
class Segment_grid
{
public:
    // Cells about as many as the segments expected, square where the extent
    // allows.
    Segment_grid(const Envelope_2D& extent, std::size_t expected, double margin);

    // All segments at once, cell after cell in one array, by their index.
    void fill(const std::vector<Ring_segment>& segments);
    void insert(int id, const Point_2D& a, const Point_2D& b);
    std::size_t wide_count() const { return wide_.size(); }

    // Calls visit with the segments that may meet the box until it answers
    // false; false then. A segment may come more than once.
    template <typename Visit>
    bool each_near(const Envelope_2D& box, const Visit& visit) const
    {
        for (const int id : wide_)
            if (!visit(id))
                return false;
        int c0, c1, r0, r1;
        span(box.xmin, box.xmax, box.ymin, box.ymax, c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const std::size_t cell = std::size_t(r) * std::size_t(columns_) + std::size_t(c);
                if (!cells_.empty())
                    for (const int id : cells_[cell])
                        if (!visit(id))
                            return false;
                if (!first_.empty())
                    for (int k = first_[cell]; k < first_[cell + 1]; ++k)
                        if (!visit(packed_[std::size_t(k)]))
                            return false;
            }
        return true;
    }

private:
    // Columns c0 .. c1 of rows r0 .. r1.
    struct Cell_span
    {
        int c0;
        int c1;
        int r0;
        int r1;
    };

    // The cells of the segment's grown box; false when they are too many.
    bool grown_span(const Point_2D& a, const Point_2D& b, Cell_span& cells) const;
    // Calls visit with the index of every cell of the span.
    template <typename Visit>
    void each_cell(const Cell_span& cells, const Visit& visit) const;
    int cell(double v, double origin, double size, int count) const;
    void span(double x0, double x1, double y0, double y1, int& c0, int& c1, int& r0, int& r1) const;

    Envelope_2D extent_;
    double margin_;
    int columns_ = 1;
    int rows_ = 1;
    double cell_width_ = 1.0;
    double cell_height_ = 1.0;
    // Segments inserted one by one, cell by cell; no cells until the first.
    std::vector<std::vector<int>> cells_;
    // Segments filled at once: those of cell c at first_[c] .. first_[c + 1].
    std::vector<int> first_;
    std::vector<int> packed_;
    std::vector<int> wide_;
};

} // namespace Vexa_runtimecore::Geometry
