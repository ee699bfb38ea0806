// The three text placements: anchors, offsets and alignments on points,
// along lines and around areas, and the decomposition of their results.

#include "cim_rasterizer/model/Text_placement.h"
#include "cim_rasterizer/operators/Operator_text_on_area_cursor.h"
#include "cim_rasterizer/operators/Operator_text_on_line_cursor.h"
#include "cim_rasterizer/operators/Operator_text_on_point_cursor.h"
#include "cim_rasterizer/operators/decompose_similarity.h"

#include "../carto_shapes.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace text_placement_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Geometry::Point_2D;

// Seeds the alignments in Placed_text before each call to next(). A result that still holds 42
// shows that the cursor left the caller's alignment alone, and a case that omits its alignments
// expects just that.
constexpr int kept = 42;

// Serves as both the measured result and the expectation of a case. The cases fill it by position
// as anchor, origin, axis, horizontal, vertical, so reordering the fields would silently change
// their meaning.
struct Placed_text
{
    Point_2D anchor;
    // Where the text's layout origin goes, and its x axis.
    Point_2D origin;
    Point_2D axis;
    int horizontal = kept;
    int vertical = kept;
};

// Builds a placement of the given kind, lets `fill` set its properties, and drains its cursor into
// a list. The default box reaches 5 each way from the origin, which is where the 5 in many
// expected origins comes from.
std::vector<Placed_text> texts_of(int kind, const std::shared_ptr<Geometry::Geometry>& geometry,
    const std::function<void(Text_placement&)>& fill,
    const Geometry::Envelope_2D& box = Geometry::Envelope_2D(-5, -5, 5, 5))
{
    Text_placement placement;
    placement.type = kind;
    fill(placement);
    const auto cursor = placement.create_cursor(geometry, box);
    std::vector<Placed_text> texts;
    Placed_text text;
    // next() writes the anchor and alignments through its reference arguments, and a result that
    // tests false ends the loop.
    while (const auto transformation = cursor->next(text.anchor, text.horizontal, text.vertical)) {
        text.origin = transformation->transform_xy(0, 0);
        // Subtracting the transformed origin removes the translation, leaving just the turned and
        // scaled x axis.
        text.axis = transformation->transform_xy(1, 0) - text.origin;
        texts.push_back(text);
        // Restores the `kept` alignments, so that one text's values cannot pass for values the
        // cursor wrote for the next.
        text = Placed_text();
    }
    return texts;
}

// Compares each coordinate on its own with an absolute tolerance of 1e-9, since turned axes and
// interpolated anchors carry rounding.
testing::AssertionResult near(const Point_2D& actual, const Point_2D& expected)
{
    if (std::abs(actual.x - expected.x) <= 1e-9 && std::abs(actual.y - expected.y) <= 1e-9)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << ", not "
                                       << testing::PrintToString(expected);
}

struct Text_case
{
    std::string name;
    int kind;
    std::shared_ptr<Geometry::Geometry> geometry;
    std::function<void(Text_placement&)> fill;
    Placed_text expected;
};

using Line = Operator_text_on_line_cursor;

// Makes a `fill` function for line cases. The trailing defaults leave the text with no constraint,
// not centred and with no across offset, so a case spells out just what it varies.
std::function<void(Text_placement&)> along(
    int method, int along_method, double value, int unit, int constraint = 0, bool centered = false, double offset = 0)
{
    // Captures by value because the returned function runs after the parameters of along() are
    // gone.
    return [=](Text_placement& p) {
        p.set_int(Line::method_property, method);
        p.set_int(Line::offset_along_method_property, along_method);
        p.set_double(Line::offset_along_property, value);
        p.set_int(Line::offset_along_unit_property, unit);
        p.set_int(Line::constraint_offset_property, constraint);
        p.set_bool(Line::centered_property, centered);
        p.set_double(Line::offset_property, offset);
    };
}

TEST(Text_placement_operators, anchors_offsets_and_alignments)
{
    const auto point = std::make_shared<Geometry::Point>(3, 4);
    // Its length of 100 makes a percentage and a distance along it the same number.
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } });
    const auto up = Testing::polyline_of({ { { 0, 0 }, { 0, 100 } } });
    // Path 0 is 10 long of the geometry's 100: the middle lies beyond it.
    const auto two_parts = Testing::polyline_of({ { { 0, 0 }, { 10, 0 } }, { { 0, 10 }, { 90, 10 } } });
    // The lower left corner lies at the origin and the centre at (5, 5), so the two area cases get
    // clearly different anchors.
    const auto square = Testing::polygon_of({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } });
    const auto point_method = [](int method, double offset) {
        return [=](Text_placement& p) {
            p.set_int(Operator_text_on_point_cursor::method_property, method);
            p.set_double(Operator_text_on_point_cursor::offset_property, offset);
        };
    };
    const int point_kind = Text_placement::point;
    const int line_kind = Text_placement::line;
    const Point_2D x_axis { 1, 0 };
    // Point offsets start from the box edge: north with offset 2 gives y = 5 + 2 = 7, and
    // southwest with offset 1 gives -5 - 1 = -6 on both axes. Line offsets across do the same, so
    // 1 becomes 6. The before_start and after_end distances move the origin instead, to -5 and 3,
    // and the anchor stays at the line's end. With two parts the anchor falls back to the envelope
    // centre, (90 / 2, 10 / 2) = (45, 5).
    const std::vector<Text_case> cases = {
        { "north", point_kind, point, point_method(2, 2), { { 3, 4 }, { 0, 7 }, x_axis, 1, 3 } },
        { "southwest", point_kind, point, point_method(7, 1), { { 3, 4 }, { -6, -6 }, x_axis, 2, 0 } },
        { "around keeps the caller's alignments", point_kind, point, point_method(0, 2),
            { { 3, 4 }, { 0, 0 }, x_axis } },
        { "a polyline's envelope centre", point_kind, line, point_method(1, 0), { { 50, 0 }, { 0, 0 }, x_axis, 1, 1 } },
        { "from_start 10 %", line_kind, line, along(1, 2, 10, 3), { { 10, 0 }, { 0, 0 }, x_axis, 0, 1 } },
        { "from_start 20 %", line_kind, line, along(1, 2, 20, 3), { { 20, 0 }, { 0, 0 }, x_axis, 1, 1 } },
        { "from_end 10 pt", line_kind, line, along(1, 3, 10, 2), { { 90, 0 }, { 0, 0 }, x_axis, 2, 1 } },
        { "before_start", line_kind, line, along(1, 1, 5, 2), { { 0, 0 }, { -5, 0 }, x_axis, 2, 1 } },
        { "after_end", line_kind, line, along(1, 4, 3, 2), { { 100 - 1e-9, 0 }, { 3, 0 }, x_axis, 0, 1 } },
        // Turned to the line going up; the offset above is box ymax + 1.
        { "straight above", line_kind, up, along(1, 0, 0, 2, 1, false, 1), { { 0, 50 }, { -6, 0 }, { 0, 1 }, 1, 3 } },
        { "above but centred", line_kind, up, along(1, 0, 0, 2, 1, true, 1), { { 0, 50 }, { 0, 0 }, { 0, 1 }, 1, 1 } },
        // Perpendicular: the across offset runs along the text's x.
        { "perpendicular above", line_kind, up, along(3, 0, 0, 2, 1, false, 1), { { 0, 50 }, { 6, 0 }, x_axis, 2, 1 } },
        { "horizontal below", line_kind, up, along(0, 2, 30, 2, 2, false, 1), { { 0, 30 }, { 0, -6 }, x_axis, 0, 0 } },
        { "beyond path 0 of two", line_kind, two_parts, along(1, 0, 0, 2), { { 45, 5 }, { 0, 0 }, x_axis, 1, 1 } },
        { "area below_left", Text_placement::area, square,
            [](Text_placement& p) {
                // In contrast to the point cases, the area offset is applied without the box: 3
                // gives an origin of (-3, -3), not (-8, -8). The right and bottom alignments, 2
                // and 0, accompany it.
                p.set_int(
                    Operator_text_on_area_cursor::method_property, Operator_text_on_area_cursor::horizontal_around);
                p.set_int(Operator_text_on_area_cursor::external_zone_property, 6);
                p.set_double(Operator_text_on_area_cursor::offset_property, 3);
            },
            { { 0, 0 }, { -3, -3 }, x_axis, 2, 0 } },
        { "area centre", Text_placement::area, square, [](Text_placement&) {}, { { 5, 5 }, { 0, 0 }, x_axis } },
    };
    for (const auto& c : cases) {
        const auto texts = texts_of(c.kind, c.geometry, c.fill);
        // Has to stop the test on failure, because the checks below index texts[0].
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_TRUE(near(texts[0].anchor, c.expected.anchor)) << c.name;
        EXPECT_TRUE(near(texts[0].origin, c.expected.origin)) << c.name;
        EXPECT_TRUE(near(texts[0].axis, c.expected.axis)) << c.name;
        EXPECT_EQ(texts[0].horizontal, c.expected.horizontal) << c.name;
        EXPECT_EQ(texts[0].vertical, c.expected.vertical) << c.name;
    }
}

// Checks how many texts a cursor yields: one for each point of a multipoint, and none for a line
// placement on a point or for a null geometry. In the empty cases create_cursor must still return
// a cursor, since texts_of calls next() on it.
TEST(Text_placement_operators, multipoints_give_one_text_per_point_and_lines_none_on_points)
{
    auto multipoint = std::make_shared<Geometry::Multi_point>();
    for (const Point_2D p : { Point_2D { 1, 1 }, Point_2D { 2, 2 }, Point_2D { 3, 3 } })
        multipoint->add(Geometry::Point(p.x, p.y));
    const auto texts = texts_of(Text_placement::point, multipoint, [](Text_placement& p) {
        p.set_int(Operator_text_on_point_cursor::method_property, Operator_text_on_point_cursor::east);
    });
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        EXPECT_EQ(texts[k].anchor, (Point_2D { double(k + 1), double(k + 1) }));
        // No offset is set, so the origin is just the box's right edge, x = 5.
        EXPECT_EQ(texts[k].origin, (Point_2D { 5, 0 }));
        EXPECT_EQ(texts[k].horizontal, 0);
        EXPECT_EQ(texts[k].vertical, 1);
    }
    EXPECT_TRUE(
        texts_of(Text_placement::line, std::make_shared<Geometry::Point>(1, 1), [](Text_placement&) {}).empty());
    EXPECT_TRUE(texts_of(Text_placement::point, nullptr, [](Text_placement&) {}).empty());
}

// Splits a transformation into scale, angle in degrees and offset, and checks the tolerance that
// separates a similarity from other matrices.
TEST(Text_placement_operators, decompose_similarity)
{
    const double a = 30.0 / 180 * 3.14159265358979323846;
    // The values go row by row, with the translation third in each row: scale 2, a
    // counterclockwise turn of 30 degrees, and a shift of (2, 0).
    Geometry::Transformation_2D turned { 2 * std::cos(a), -2 * std::sin(a), 2, 2 * std::sin(a), 2 * std::cos(a), 0 };
    double scale = 0;
    double angle = 0;
    Point_2D offset;
    ASSERT_TRUE(decompose_similarity(turned, scale, angle, offset));
    EXPECT_NEAR(scale, 2, 1e-12);
    // The angle has the opposite sign to the matrix's counterclockwise turn.
    EXPECT_NEAR(angle, -30, 1e-12);
    // The offset is the shift turned back by the rotation but not divided by the scale: (2, 0)
    // turned by -30 degrees is about (1.732, -1).
    EXPECT_TRUE(near(offset, { 2 * std::cos(a), -2 * std::sin(a) }));
    // Off a similarity by more than 1e-6: unequal scales, or a shear.
    const Geometry::Transformation_2D stretched { 1, 0, 0, 0, 1 + 2e-6, 0 };
    const Geometry::Transformation_2D sheared { 1, 1e-5, 0, 0, 1, 0 };
    EXPECT_FALSE(decompose_similarity(stretched, scale, angle, offset));
    EXPECT_FALSE(decompose_similarity(sheared, scale, angle, offset));
    // A scale difference of 5e-7 is within the tolerance and still counts as a similarity, whereas
    // 2e-6 above does not.
    EXPECT_TRUE(decompose_similarity(Geometry::Transformation_2D { 1, 0, 0, 0, 1 + 5e-7, 0 }, scale, angle, offset));
}

} // namespace text_placement_test
