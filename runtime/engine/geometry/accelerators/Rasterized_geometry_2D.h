#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Transformation_2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_path_impl;
class Scanline_rasterizer;

// A coarse 2-bit image of polylines and polygons that answers in constant
// time whether a point is certainly outside (0), certainly inside a polygon
// (1) or possibly near the boundary (2). Every segment is stroked as a border
// band reaching the tolerance plus 1.5 cells to either side, so a point
// within the tolerance of a segment always lands on a border cell; the
// interior is filled by the even-odd rule. Coarser levels (each cell the OR
// of four finer ones, down to 8 cells a side) let envelope queries read a
// bounded number of words.
//
// Built once (create, add_geometry, finish), then read-only: any number of
// threads may query a finished raster.
class Rasterized_geometry_2D
{
public:
    static constexpr int outside = 0;
    static constexpr int inside = 1;
    static constexpr int border = 2;

    // The grid covers the envelope grown by the tolerance; its size follows
    // from the request (1024, 16384 and 262144 give 64, 256 and 1024 cells a
    // side).
    static std::shared_ptr<Rasterized_geometry_2D> create(
        const Envelope_2D& envelope, double tolerance, int raster_size_request);

    ~Rasterized_geometry_2D();
    Rasterized_geometry_2D(const Rasterized_geometry_2D&) = delete;
    Rasterized_geometry_2D& operator=(const Rasterized_geometry_2D&) = delete;

    // Polylines and polygons; a segment as a one-segment polyline, an
    // envelope as its rectangle; empty geometries and those outside the grid
    // add nothing. Points and multipoints meeting the grid, and other types,
    // throw Internal_error; a polygon with curves throws Internal_error from
    // the fill. After finish a standard logic_error.
    void add_geometry(const Geometry& geometry);
    // Writes the last spans and the coarser levels; a second call throws a
    // standard logic_error.
    void finish();

    int query_point_in_geometry(double x, double y) const;
    // 0 when no cell under the envelope is inside or border, 1 when all are
    // inside, 2 otherwise. A large envelope is read on a coarser level, whose
    // cells may reach the border beyond it: 2 then, though it lies inside.
    int query_envelope_in_geometry(const Envelope_2D& envelope) const;

    // Whether the inside and outside answers hold for a test with this
    // tolerance: only up to the raster's own. A cell's centre can lie 0.71
    // cells from a point in it, and an edge enters its first row with the x
    // of its end rather than of the row's centre, which thins the stroke by
    // up to half a cell; the stroke's 1.5 cells beyond the tolerance cover
    // both, with no half cell to spare.
    bool is_final_for(double tolerance) const { return tolerance <= tolerance_; }

    double get_tolerance() const { return tolerance_; }
    int get_raster_size_request() const { return raster_size_request_; }
    int get_raster_size() const { return size_; }
    // The raster with the cells of all levels, in bytes.
    int estimate_memory_size() const { return int(sizeof(*this) + cells_.size() * sizeof(std::uint32_t)); }

private:
    class Scan_callback_impl;

    Rasterized_geometry_2D(const Envelope_2D& envelope, double tolerance, int raster_size_request);

    void add_multi_path(const Multi_path_impl& multipath);
    void stroke_segments(const Multi_path_impl& multipath);
    void draw_rectangle(const Point_2D& start, const Point_2D& end, double half_width);
    void build_coarser_levels();
    int cell(int level_offset, int words_per_row, int column, int row) const;
    // The cell index of a world ordinate, or -1 outside the grid.
    int to_cell(double value, double scale, double offset) const;

    // Every level, finest first, each row by row, 16 cells a word.
    std::vector<std::uint32_t> cells_;
    int raster_size_request_;
    int words_per_row_;
    int size_;
    double scale_x_ = 0.0;
    double scale_y_ = 0.0;
    double offset_x_ = 0.0;
    double offset_y_ = 0.0;
    double tolerance_;
    Envelope_2D extent_;
    Transformation_2D mapping_;
    // Both present until finish.
    std::unique_ptr<Scan_callback_impl> callback_;
    std::unique_ptr<Scanline_rasterizer> rasterizer_;
};

} // namespace Vexa_runtimecore::Geometry
