/*
 * Checks the bulk point classifiers, which write one code per point into a caller's array: 0
 * outside, 1 inside, 2 on the boundary within the tolerance. The two helpers size that array, call
 * the area or line classifier and return the codes for comparison with an expected list. The width
 * of the boundary band differs by shape, so the same tolerance gives different codes for envelopes
 * than for polygons and lines.
 */
#include "geometry/operators/point_in_polygon/classify_points.h"

#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace classify_points_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_call_exception;

// Across the square (0, 0, 10, 10) at y = 5: outside, in the band of width 1
// around the left side, inside, in the band around the right side, outside.
const std::vector<Point_2D> across { { -1, 5 }, { -0.5, 5 }, { 0.4, 5 }, { 0.5, 5 }, { 5, 5 }, { 9.6, 5 }, { 10.5, 5 },
    { 10.6, 5 } };
// The band reaches half the tolerance to each side. Its outer edge belongs to it (-0.5 gives 2),
// its inner edge does not (0.5 gives 1).
const std::vector<int> across_square { 0, 2, 2, 1, 1, 2, 2, 0 };

std::vector<int> classify_in_area(const Geometry& area, const std::vector<Point_2D>& points, double tolerance)
{
    // -7 is none of the three codes, so an entry the classifier leaves unwritten fails the
    // comparison.
    std::vector<int> results(points.size(), -7);
    classify_points_in_area(area, points.data(), int(points.size()), results.data(), tolerance);
    return results;
}

std::vector<int> classify_on_line(const Geometry& line, const std::vector<Point_2D>& points, double tolerance)
{
    std::vector<int> results(points.size(), -7);
    classify_points_on_line(line, points.data(), int(points.size()), results.data(), tolerance);
    return results;
}

TEST(classify_points, envelopes_have_a_boundary_band_of_the_tolerance)
{
    std::vector<int> results(across.size(), -7);
    EXPECT_EQ(
        classify_points_in_envelope(Envelope_2D(0, 0, 10, 10), across.data(), int(across.size()), results.data(), 1.0),
        int(across.size()));
    EXPECT_EQ(results, across_square);
    EXPECT_EQ(classify_in_area(Envelope(0, 0, 10, 10), across, 1.0), across_square);

    // Narrower than the tolerance: no interior is left.
    EXPECT_EQ(classify_in_area(Envelope(0, 0, 0.8, 10), { { 0.4, 5 }, { 1.3, 5 }, { 1.4, 5 } }, 1.0),
        (std::vector<int> { 2, 2, 0 }));
    EXPECT_EQ(classify_in_area(Envelope(), across, 1.0), std::vector<int>(across.size(), 0));
    // results still holds the codes of the square, so the zeros checked next must come from this
    // call.
    EXPECT_EQ(classify_points_in_envelope(Envelope_2D(), across.data(), int(across.size()), results.data(), 0.0),
        int(across.size()));
    EXPECT_EQ(results, std::vector<int>(across.size(), 0));
}

TEST(classify_points, polygons_classify_point_by_point)
{
    Polygon polygon;
    polygon.start_path(0, 0);
    polygon.line_to(0, 10);
    polygon.line_to(10, 10);
    polygon.line_to(10, 0);
    // The polygon's boundary band is the tolerance on either side.
    EXPECT_EQ(classify_in_area(polygon, { { -1.5, 5 }, { -0.5, 5 }, { 0.5, 5 }, { 5, 5 }, { 11.5, 5 } }, 1.0),
        (std::vector<int> { 0, 2, 2, 1, 0 }));
    // The polyline is empty and still refused: the type decides, not the content.
    EXPECT_THROW(classify_in_area(Polyline(), across, 1.0), Invalid_call_exception);
    EXPECT_THROW(classify_in_area(Point(1, 1), across, 1.0), Invalid_call_exception);
}

TEST(classify_points, lines_have_only_a_boundary)
{
    Polyline polyline;
    polyline.start_path(0, 0);
    polyline.line_to(10, 0);
    polyline.start_path(0, 5);
    polyline.line_to(10, 5);
    // Here the band is the full tolerance, edge included: (11, 5) lies exactly 1 from the end (10,
    // 5) and gives 2, while (5, 2.5) is 2.5 from both paths and gives 0.
    const std::vector<Point_2D> points { { 5, 0.5 }, { 5, 4.5 }, { 5, 2.5 }, { 11, 5 }, { 12, 5 }, { 5, 0 } };
    EXPECT_EQ(classify_on_line(polyline, points, 1.0), (std::vector<int> { 2, 2, 0, 2, 0, 2 }));
    EXPECT_EQ(classify_on_line(Polyline(), points, 1.0), std::vector<int>(points.size(), 0));
    EXPECT_EQ(classify_on_line(Line(0, 0, 10, 0), points, 1.0), (std::vector<int> { 2, 0, 0, 0, 0, 2 }));

    Polygon polygon;
    EXPECT_THROW(classify_on_line(polygon, points, 1.0), Invalid_call_exception);
    EXPECT_THROW(classify_on_line(Envelope(0, 0, 1, 1), points, 1.0), Invalid_call_exception);
}

} // namespace classify_points_test
