/*
 * Draws random shapes from one seeded generator, so a shape depends on the seed and on every draw
 * made before it. Areas go through rectangles(), whose GEOS geometry ends in text_of(), which
 * writes it and frees it; lines and points are put together as text directly. Draws are made in
 * cells counted from 0, and origin_ is added afterwards.
 */
#include "support/Grid_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vexa_runtimecore::Geometry::Testing {

Grid_shapes::Grid_shapes(GEOSContextHandle_t context, unsigned seed, int origin)
    : context_(context)
    , origin_(origin)
    , random_(seed)
{ }

// Half of the grid value `twice`, written without the C library's locale
// (-0.5 keeps its sign, which the integer division drops).
std::string Grid_shapes::half_text(int twice) const
{
    // Twice the coordinate, so the origin counts double: `twice` 3 with origin -4 gives -5,
    // written "-2.5".
    const int value = twice + 2 * origin_;
    const int magnitude = value < 0 ? -value : value;
    return (value < 0 ? "-" : "") + std::to_string(magnitude / 2) + (magnitude % 2 != 0 ? ".5" : "");
}

std::string Grid_shapes::polygon()
{
    // The result may be empty: a single 1 by 1 area vanishes under a 2 by 2 cut that covers it.
    // With no cut drawn, the area stays whole.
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
        text += std::string(path ? ", (" : "(") + std::to_string(x + origin_) + " " + std::to_string(y + origin_);
        for (int step = 0, steps = integer(1, 8); step < steps; ++step) {
            int nx = x, ny = y;
            // A draw of no step, or one clamped back at the edge, would repeat the vertex, so it
            // is drawn again: from (0, 0), (-1, -1) clamps to (0, 0).
            while (nx == x && ny == y) {
                nx = std::clamp(x + integer(-1, 1), 0, grid);
                ny = std::clamp(y + integer(-1, 1), 0, grid);
            }
            x = nx;
            y = ny;
            text += ", " + std::to_string(x + origin_) + " " + std::to_string(y + origin_);
        }
        text += ")";
    }
    return text + ")";
}

std::string Grid_shapes::multi_point()
{
    std::string text = "MULTIPOINT (";
    for (int i = 0, n = integer(1, 12); i < n; ++i)
        text += std::string(i ? ", (" : "(") + half_text(integer(0, 2 * grid)) + " " + half_text(integer(0, 2 * grid))
            + ")";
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
    // Drawn from the unshifted xmin, which stops at grid - 1 to leave room for one cell; the
    // origin must be added after these draws.
    xmax = integer(xmin + 1, grid);
    ymax = integer(ymin + 1, grid);
    xmin += origin_;
    ymin += origin_;
    xmax += origin_;
    ymax += origin_;
}

void Grid_shapes::box(int& xmin, int& ymin, int& xmax, int& ymax)
{
    rectangle(xmin, ymin, xmax, ymax);
    switch (integer(0, 3)) {
    case 0:
        xmax = xmin;
        break;
    case 1:
        ymax = ymin;
        break;
    case 2:
        xmax = xmin;
        ymax = ymin;
        break;
    default:
        break;
    }
}

// A limit of 0.75 splits a step of length 1 and a diagonal of about 1.41 alike into two parts,
// which puts the new vertex on a half cell that half_text() can write.
std::string Grid_shapes::multi_point_on(const std::string& shape)
{
    GEOSWKTReader* reader = GEOSWKTReader_create_r(context_);
    GEOSGeometry* g = GEOSWKTReader_read_r(context_, reader, shape.c_str());
    GEOSWKTReader_destroy_r(context_, reader);
    // Steps of one cell, straight or diagonal, gain their midpoints.
    GEOSGeometry* dense = GEOSDensify_r(context_, g, 0.75);
    GEOSGeometry* vertices = GEOSGeom_extractUniquePoints_r(context_, dense);
    GEOSGeom_destroy_r(context_, g);
    GEOSGeom_destroy_r(context_, dense);
    std::vector<std::string> points;
    for (int i = 0, n = GEOSGetNumGeometries_r(context_, vertices); i < n; ++i) {
        // half_text() adds the origin itself, so it is taken off below: with origin -4, an x of
        // -2.5 is passed as -5 + 8 = 3.
        double x = 0, y = 0;
        // Borrowed from `vertices`, which must outlive the loop; it is not destroyed by itself.
        const GEOSGeometry* vertex = GEOSGetGeometryN_r(context_, vertices, i);
        GEOSGeomGetX_r(context_, vertex, &x);
        GEOSGeomGetY_r(context_, vertex, &y);
        // Only grid values, which the text writes exactly.
        if (2 * x == std::floor(2 * x) && 2 * y == std::floor(2 * y))
            points.push_back(half_text(int(2 * x) - 2 * origin_) + " " + half_text(int(2 * y) - 2 * origin_));
    }
    GEOSGeom_destroy_r(context_, vertices);
    // Half of them only points of the shape, so that it holds them all.
    std::string text = integer(0, 1) != 0 ? multi_point() : std::string("MULTIPOINT ()");
    // Reopens the list by dropping its last parenthesis, which the return puts back. A "(" is then
    // last just when no point is written yet, which decides the first separator.
    text.pop_back();
    bool first = text.back() == '(';
    // This index is kept whatever the draws below say, so at least one point of the shape appears;
    // the others stay one time in three. -1 matches no index and avoids drawing from an empty
    // range.
    const int always = points.empty() ? -1 : integer(0, int(points.size()) - 1);
    for (int i = 0; i < int(points.size()); ++i) {
        if (i != always && integer(0, 2) != 0)
            continue;
        for (int copies = integer(1, 3); copies > 0; --copies) {
            text += std::string(first ? "(" : ", (") + points[i] + ")";
            first = false;
        }
    }
    return text + ")";
}

GEOSGeometry* Grid_shapes::rectangles(int count, int smallest, int largest)
{
    std::vector<GEOSGeometry*> parts;
    for (int i = 0; i < count; ++i) {
        const int x = integer(0, grid - smallest) + origin_;
        const int y = integer(0, grid - smallest) + origin_;
        // x already holds the origin, so this is the room left to the grid's edge: with origin 0
        // and x 7, a width drawn as 4 becomes 1.
        const int w = std::min(integer(smallest, largest), grid + origin_ - x);
        const int h = std::min(integer(smallest, largest), grid + origin_ - y);
        parts.push_back(GEOSGeom_createRectangle_r(context_, x, y, x + w, y + h));
    }
    // The collection takes over the parts, so destroying it frees them too; the union is a new
    // geometry that the caller owns.
    GEOSGeometry* collection
        = GEOSGeom_createCollection_r(context_, GEOS_GEOMETRYCOLLECTION, parts.data(), unsigned(parts.size()));
    GEOSGeometry* united = GEOSUnaryUnion_r(context_, collection);
    GEOSGeom_destroy_r(context_, collection);
    return united;
}

// Takes ownership of g, so callers must not use or destroy it afterwards.
std::string Grid_shapes::text_of(GEOSGeometry* g)
{
    GEOSWKTWriter* writer = GEOSWKTWriter_create_r(context_);
    GEOSWKTWriter_setTrim_r(context_, writer, 1);
    char* text = GEOSWKTWriter_write_r(context_, writer, g);
    // Copied because the text belongs to GEOS and has to go back through GEOSFree_r.
    std::string result(text);
    GEOSFree_r(context_, text);
    GEOSWKTWriter_destroy_r(context_, writer);
    GEOSGeom_destroy_r(context_, g);
    return result;
}

} // namespace Vexa_runtimecore::Geometry::Testing
