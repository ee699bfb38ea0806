#include "support/Grid_shapes.h"

#include <algorithm>
#include <vector>

namespace Vexa_runtimecore::Geometry::Testing {

namespace {

// Half of `twice`, written without the C library's locale.
std::string half_text(int twice)
{
    return std::to_string(twice / 2) + (twice % 2 != 0 ? ".5" : "");
}

} // namespace

Grid_shapes::Grid_shapes(GEOSContextHandle_t context, unsigned seed)
    : context_(context)
    , random_(seed)
{ }

std::string Grid_shapes::polygon()
{
    GEOSGeometry* area = rectangles(integer(1, 4), 1, 5);
    GEOSGeometry* cut = rectangles(integer(0, 3), 1, 2);
    GEOSGeometry* result = GEOSDifference_r(context_, area, cut);
    GEOSGeom_destroy_r(context_, area);
    GEOSGeom_destroy_r(context_, cut);
    return text_of(result);
}

std::string Grid_shapes::polyline()
{
    std::string text = "MULTILINESTRING (";
    for (int path = 0, paths = integer(1, 3); path < paths; ++path) {
        int x = integer(0, grid);
        int y = integer(0, grid);
        text += std::string(path ? ", (" : "(") + std::to_string(x) + " " + std::to_string(y);
        for (int step = 0, steps = integer(1, 8); step < steps; ++step) {
            int nx = x, ny = y;
            while (nx == x && ny == y) {
                nx = std::clamp(x + integer(-1, 1), 0, grid);
                ny = std::clamp(y + integer(-1, 1), 0, grid);
            }
            x = nx;
            y = ny;
            text += ", " + std::to_string(x) + " " + std::to_string(y);
        }
        text += ")";
    }
    return text + ")";
}

std::string Grid_shapes::multi_point()
{
    std::string text = "MULTIPOINT (";
    for (int i = 0, n = integer(1, 12); i < n; ++i)
        text += std::string(i ? ", (" : "(") + half_text(integer(0, 2 * grid)) + " " + half_text(integer(0, 2 * grid)) + ")";
    return text + ")";
}

std::string Grid_shapes::point()
{
    return "POINT (" + half_text(integer(0, 2 * grid)) + " " + half_text(integer(0, 2 * grid)) + ")";
}

std::string Grid_shapes::rectangle()
{
    return text_of(rectangles(1, 1, 6));
}

void Grid_shapes::rectangle(int& xmin, int& ymin, int& xmax, int& ymax)
{
    xmin = integer(0, grid - 1);
    ymin = integer(0, grid - 1);
    xmax = integer(xmin + 1, grid);
    ymax = integer(ymin + 1, grid);
}

GEOSGeometry* Grid_shapes::rectangles(int count, int smallest, int largest)
{
    std::vector<GEOSGeometry*> parts;
    for (int i = 0; i < count; ++i) {
        const int x = integer(0, grid - smallest);
        const int y = integer(0, grid - smallest);
        const int w = std::min(integer(smallest, largest), grid - x);
        const int h = std::min(integer(smallest, largest), grid - y);
        parts.push_back(GEOSGeom_createRectangle_r(context_, x, y, x + w, y + h));
    }
    GEOSGeometry* collection
        = GEOSGeom_createCollection_r(context_, GEOS_GEOMETRYCOLLECTION, parts.data(), unsigned(parts.size()));
    GEOSGeometry* united = GEOSUnaryUnion_r(context_, collection);
    GEOSGeom_destroy_r(context_, collection);
    return united;
}

std::string Grid_shapes::text_of(GEOSGeometry* g)
{
    GEOSWKTWriter* writer = GEOSWKTWriter_create_r(context_);
    GEOSWKTWriter_setTrim_r(context_, writer, 1);
    char* text = GEOSWKTWriter_write_r(context_, writer, g);
    std::string result(text);
    GEOSFree_r(context_, text);
    GEOSWKTWriter_destroy_r(context_, writer);
    GEOSGeom_destroy_r(context_, g);
    return result;
}

} // namespace Vexa_runtimecore::Geometry::Testing
