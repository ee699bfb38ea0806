#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Transformation_2D.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Multi_path_impl;

// Fills polygons given as edges on a grid of width x height cells and hands
// the covered cells to a receiver as horizontal spans under the even-odd
// rule. Cell (c, r) covers [c - 0.5, c + 0.5) x [r - 0.5, r + 0.5): a
// coordinate belongs to cell floor(v + 0.5), and a cell is covered when its
// centre lies inside the shape.
//
// Edges step from row to row in 32.31 fixed point, one 64-bit addition per
// row; an edge enters its first row with the x of its upper end. The
// rasterizer knows nothing of what a span means: it buffers 256 of them and
// leaves the last batch to its owner's flush, so the owner can change the
// meaning of later spans in between.
class Scanline_rasterizer
{
public:
    class Scan_callback
    {
    public:
        virtual ~Scan_callback() = default;
        // count spans as (first column, end column exclusive, row) triples.
        virtual void on_spans(const int* spans, int count) = 0;
    };

    // The largest |x| the fixed point takes (x * 2^31 stays far inside 64
    // bits); edges beyond it are clipped.
    static constexpr int coordinate_limit = (1 << 27) - 1;
    static constexpr int span_capacity = 256;

    Scanline_rasterizer() = default;
    Scanline_rasterizer(const Scanline_rasterizer&) = delete;
    Scanline_rasterizer& operator=(const Scanline_rasterizer&) = delete;

    // The receiver must outlive the rasterizer's use.
    void init(int width, int height, Scan_callback& receiver);
    // Applied to the end points of later edges; the identity by default.
    void set_transformation(const Transformation_2D& transformation);
    void reset_edges();
    void add_edge(const Point_2D& p1, const Point_2D& p2);
    // The closed ring p[0] .. p[3], after reset_edges.
    void add_quad(const Point_2D* p);
    // Every segment of every path, closing segments included, after
    // reset_edges; a segment that is not a line throws Internal_error.
    void add_multi_path(const Multi_path_impl& multipath);
    void render();
    void flush();

    int get_width() const { return width_; }
    int get_height() const { return height_; }

private:
    void store_edge(const Point_2D& upper, const Point_2D& lower, int first_row, int last_row);
    void advance_active_edges();
    void sort_active_edges();
    void merge_row_bucket(int row);
    void emit_spans(int row);
    void append_span(int first, int end, int row);

    // The edges of the current shape, as parallel arrays.
    std::vector<std::int64_t> x_;
    std::vector<std::int64_t> slope_;
    std::vector<int> prev_;
    std::vector<int> next_;
    std::vector<int> rows_;
    int edge_count_ = 0;
    // Per row the first of the edges whose upper end lies in it, -1 none.
    std::vector<int> row_buckets_;
    int active_head_ = -1;
    int first_row_ = 0;
    int last_row_ = -1;
    std::vector<int> sort_scratch_;
    int spans_[3 * span_capacity] = {};
    int span_count_ = 0;
    Transformation_2D mapping_;
    bool identity_ = true;
    Scan_callback* receiver_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// x * 2^31 rounded to the nearest 64-bit integer; a value outside the 64-bit
// range (or NaN) gives the smallest one instead of an undefined conversion.
std::int64_t to_fixed_point(double x);

} // namespace Vexa_runtimecore::Geometry
