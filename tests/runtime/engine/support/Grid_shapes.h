#pragma once

#include <geos_c.h>

#include <random>
#include <string>

namespace Vexa_runtimecore::Geometry::Testing {

// Random operands on a small integer grid, where edges and vertices are
// shared as often as not, as WKT. The areas are made with GEOS, so both the
// engine and the peer start from the same valid geometry. The grid runs from
// `origin` to origin + grid on both axes (a negative origin puts 0 inside it).
class Grid_shapes
{
public:
    static constexpr int grid = 8;

    Grid_shapes(GEOSContextHandle_t context, unsigned seed, int origin = 0);

    // Rectangles united, less smaller rectangles: several parts, holes,
    // parts meeting at a vertex.
    std::string polygon();
    // Walks of unit steps along the grid lines and diagonals.
    std::string polyline();
    // Grid points and cell centres and midpoints, some repeated.
    std::string multi_point();
    // One grid point or cell centre or midpoint.
    std::string point();
    // A rectangle of the grid, as a polygon of one ring.
    std::string rectangle();
    // A rectangle of grid lines at least one cell wide and high, as xmin,
    // ymin, xmax, ymax.
    void rectangle(int& xmin, int& ymin, int& xmax, int& ymax);
    // A box of grid lines as xmin, ymin, xmax, ymax: as often of no width,
    // of no height or a single grid point as a rectangle of rectangle().
    void box(int& xmin, int& ymin, int& xmax, int& ymax);
    // Some vertices and step midpoints of `shape`, a polyline of unit steps
    // or a multipoint (its ends among them), each once or repeated, alone or
    // mixed with the points of multi_point(), so that points on ends, on
    // vertices and inside segments, and shared points, are common.
    std::string multi_point_on(const std::string& shape);

private:
    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    GEOSGeometry* rectangles(int count, int smallest, int largest);
    std::string text_of(GEOSGeometry* g);

    // A coordinate of the grid, from twice its value.
    std::string half_text(int twice) const;

    GEOSContextHandle_t context_;
    int origin_;
    std::mt19937_64 random_;
};

} // namespace Vexa_runtimecore::Geometry::Testing
