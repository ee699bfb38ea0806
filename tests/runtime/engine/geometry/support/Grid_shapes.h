#pragma once

#include <geos_c.h>

#include <random>
#include <string>

namespace Vexa_runtimecore::Geometry::Testing {

// Random operands of the oracle tests on an integer grid of 0 to 8, made
// with GEOS and written as text, so that the engine (reading the text) and
// the peer start from the same valid geometry, and shared edges, vertices
// and end points occur exactly and often.
class Grid_shapes
{
public:
    static constexpr int grid = 8;

    Grid_shapes(GEOSContextHandle_t context, unsigned seed)
        : context_(context)
        , random_(seed)
    { }

    // Rectangles united, less smaller rectangles: several parts, holes,
    // parts meeting at a vertex.
    std::string polygon();
    // Walks of unit steps along the grid lines and diagonals.
    std::string polyline();
    // Grid points and cell centres and midpoints, some repeated.
    std::string multi_point();
    // One grid point or cell centre.
    std::string point();
    // A rectangle of grid lines at least one cell wide and high, as xmin,
    // ymin, xmax, ymax.
    void rectangle(int& xmin, int& ymin, int& xmax, int& ymax);

    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    // Half of `twice`, written without the C library's locale.
    static std::string half_text(int twice) { return std::to_string(twice / 2) + (twice % 2 != 0 ? ".5" : ""); }

    GEOSGeometry* rectangles(int count, int smallest, int largest);
    std::string text_of(GEOSGeometry* g);

    GEOSContextHandle_t context_;
    std::mt19937_64 random_;
};

} // namespace Vexa_runtimecore::Geometry::Testing
