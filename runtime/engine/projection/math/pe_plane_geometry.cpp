/*
 * Answers small planar questions: which way three points turn, whether a point lies in a triangle,
 * and what box encloses a point list. The turn test also classifies collinear points by their
 * order on the line, and the triangle test uses that code to reduce a flat triangle to a segment.
 * Results are plain ints and out parameters.
 */
#include "projection/math/pe_plane_geometry.h"

#include "projection/math/pe_closeness.h"

#include <algorithm>

namespace {

int orientation_of(double x0, double y0, double x1, double y1, double x2, double y2, int* code)
{
    int orientation = 0;
    pe_orientation2d(x0, y0, x1, y1, x2, y2, &orientation, code);
    return orientation;
}

// Q on the collinear triangle: on the segment its collinear code chose.
int on_collinear_triangle(const double (&p)[3][2], int code, double qx, double qy)
{
    // The code names the middle point. With P0 = (0,0), P1 = (2,0), P2 = (4,0) it is 4, P1 lies
    // between the others, and the segment to test is P0 to P2.
    int first = 0;
    int second = 1;
    int expected = 3;
    switch (code) {
    case 3:
        break;
    case 4:
        second = 2;
        break;
    case 5:
        first = 1;
        second = 2;
        break;
    case 6:
        expected = 6;
        break;
    default:
        return 0;
    }
    int on_code = 0;
    const int orientation = orientation_of(p[first][0], p[first][1], p[second][0], p[second][1], qx, qy, &on_code);
    return orientation == 0 && on_code == expected ? 1 : 0;
}

} // namespace

void pe_orientation2d(double x0, double y0, double x1, double y1, double x2, double y2, int* orientation, int* code)
{
    const double d1x = x1 - x0;
    const double d1y = y1 - y0;
    const double d2x = x2 - x0;
    const double d2y = y2 - y0;
    const double left = d2y * d1x;
    const double right = d2x * d1y;
    // 1 means a left turn at P0 from P1 to P2, −1 a right turn. The comparison is exact, with no
    // tolerance.
    const int result = left > right ? 1 : left < right ? -1 : 0;
    int collinear = 0;
    if (result == 0) {
        const double length1 = d1x * d1x + d1y * d1y;
        const double length2 = d2x * d2x + d2y * d2y;
        // On one line the order follows from direction and length: 5 puts P2 behind P0, 4 beyond
        // P1, 3 between them or on P1. The order of these tests matters, since the length checks
        // assume the same direction.
        if (d2x * d1x < 0.0 || d2y * d1y < 0.0)
            collinear = 5;
        else if (length1 < length2)
            collinear = 4;
        else if (!pe_near_zero(length1) && !pe_near_zero(length2))
            collinear = 3;
        else
            collinear = 6;
    }
    if (orientation != nullptr)
        *orientation = result;
    if (code != nullptr)
        *code = collinear;
}

int pe_point_in_triangle(double x0, double y0, double x1, double y1, double x2, double y2, double qx, double qy)
{
    int code = 0;
    const int s = orientation_of(x0, y0, x1, y1, x2, y2, &code);
    if (s == 0)
        return on_collinear_triangle({ { x0, y0 }, { x1, y1 }, { x2, y2 } }, code, qx, qy);
    const auto area = [&](double ax, double ay, double bx, double by) {
        return (ax - qx) * (by - qy) - (bx - qx) * (ay - qy);
    };
    // Multiplying by s makes both windings work, and ≥ counts the edges as inside. For (0,0),
    // (4,0), (0,4) and Q = (1,1) the areas are 4, 8 and 4, so Q is in.
    return s * area(x0, y0, x1, y1) >= 0.0 && s * area(x1, y1, x2, y2) >= 0.0 && s * area(x2, y2, x0, y0) >= 0.0 ? 1 : 0;
}

void pe_points_extent(const double* points, int count, double* min, double* max)
{
    if (min == nullptr || max == nullptr)
        return;
    // An empty list gives a zero box, the same as a single point at the origin.
    if (points == nullptr || count <= 0) {
        min[0] = min[1] = max[0] = max[1] = 0.0;
        return;
    }
    min[0] = max[0] = points[0];
    min[1] = max[1] = points[1];
    for (int i = 1; i < count; ++i) {
        min[0] = std::min(min[0], points[2 * i]);
        max[0] = std::max(max[0], points[2 * i]);
        min[1] = std::min(min[1], points[2 * i + 1]);
        max[1] = std::max(max[1], points[2 * i + 1]);
    }
}

int pe_extent_is_degenerate(const double* box)
{
    // One collapsed side is enough, so a horizontal or vertical line counts as degenerate too. The
    // order of the corners plays no part.
    return box == nullptr || pe_near_equal(box[0], box[2]) || pe_near_equal(box[1], box[3]) ? 1 : 0;
}
