/*
 * Checks the marker classes through their shared Marker interface: copying, anchor points,
 * envelopes and the single colour a marker can be reduced to. Most cases build markers on the
 * stack, set public fields and compare the results with numbers worked out by hand. Vector marker
 * envelopes also depend on a process-wide measuring function, which Registered_measure installs
 * for the length of one test and then removes. The test that expects empty envelopes relies on
 * that removal, so a registration must not outlive its test.
 */
#include "cim_rasterizer/model/Character_marker.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Picture_marker.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Vector_marker.h"
#include "cim_rasterizer/model/symbol_envelope_measure.h"
#include "geometry/model/Point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace Marker_test {

using namespace Vexa_runtimecore::Cim_rasterizer;
using Vexa_runtimecore::Geometry::Envelope_2D;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The checks are non-fatal, so one failing case reports each wrong side, tagged with its label.
// The tolerance absorbs the rounding of sines and cosines in turned boxes, and a NaN side fails,
// since no comparison with NaN holds.
void expect_box(const Envelope_2D& box, double xmin, double ymin, double xmax, double ymax, const std::string& what)
{
    EXPECT_NEAR(box.xmin, xmin, 1e-12) << what;
    EXPECT_NEAR(box.ymin, ymin, 1e-12) << what;
    EXPECT_NEAR(box.xmax, xmax, 1e-12) << what;
    EXPECT_NEAR(box.ymax, ymax, 1e-12) << what;
}

TEST(Marker, new_markers_rotate_clockwise_without_an_anchor_and_copy_only_into_their_kind)
{
    // The order matters: the position in this array is also the expected marker_type() and the
    // index of the error text below.
    const std::shared_ptr<Marker> markers[] = { std::make_shared<Simple_marker>(), std::make_shared<Vector_marker>(),
        std::make_shared<Character_marker>(), std::make_shared<Picture_marker>() };
    const char* texts[]
        = { "not a simple marker", "not a vector marker", "not a character marker", "not a picture marker" };
    for (int kind = 0; kind < 4; ++kind) {
        const auto& marker = markers[kind];
        EXPECT_EQ(marker->marker_type(), kind);
        EXPECT_TRUE(marker->rotateClockwise);
        // NaN in both coordinates means that no anchor is set. It needs isnan, because NaN
        // compares unequal even to itself.
        EXPECT_TRUE(std::isnan(marker->anchorPoint.x) && std::isnan(marker->anchorPoint.y));
        marker->size = 3;
        // Each marker is copied into the next kind, and the last one wraps round to the first, so
        // source and target never match. The expected text names the source's kind, not the
        // target's.
        const auto& target = markers[(kind + 1) % 4];
        target->size = 8;
        try {
            marker->copy_to(*target);
            // Reached only if copy_to returns without throwing. An exception of another type
            // passes the handler and fails the test through the framework.
            ADD_FAILURE() << texts[kind];
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), texts[kind]);
        }
        // The source has size 3 and the target 8, so a copy that wrote fields before checking the
        // kind would show up here as 3.
        EXPECT_EQ(target->size, 8);
        target->size = 0;
    }
}

// Relative anchors may be given as percentages: 50 and -25 become 0.5 and -0.25, a division by
// 100. Both results are exact in binary, so plain equality is enough.
TEST(Marker, normalize_anchor_divides_only_relative_coordinates_beyond_one)
{
    Simple_marker marker;
    marker.anchorPointUnits = Marker::relative;
    marker.anchorPoint = { 50, -25 };
    marker.normalize_anchor();
    EXPECT_EQ(marker.anchorPoint.x, 0.5);
    EXPECT_EQ(marker.anchorPoint.y, -0.25);
    // Exactly 1 still counts as a fraction and stays as it is; dividing it would give 0.01.
    marker.anchorPoint = { 0.5, 1 };
    marker.normalize_anchor();
    EXPECT_EQ(marker.anchorPoint.x, 0.5);
    EXPECT_EQ(marker.anchorPoint.y, 1);
    // Coordinates in points are lengths, so 50 stays 50 although it is beyond one.
    marker.anchorPointUnits = Marker::points;
    marker.anchorPoint = { 50, 2 };
    marker.normalize_anchor();
    EXPECT_EQ(marker.anchorPoint.x, 50);
}

TEST(Marker, envelopes_follow_size_rotation_and_offset)
{
    // Half the diagonal of the 12 by 12 box: turned by 45 degrees, its corners lie on the axes at
    // 6 * sqrt(2), about 8.49.
    const double r = 6 * std::sqrt(2.0);
    struct Case
    {
        const char* what;
        double size, rotation, offset_x, offset_y;
        double xmin, ymin, xmax, ymax;
    };
    // The outline width of 2 is added to the size before halving: (10 + 2) / 2 = 6. The sign of
    // the size is kept until then, so -14 gives (-14 + 2) / 2 = -6 and the same box once its sides
    // are ordered; taking the absolute value first would give 8. The offset of 3 moves the box
    // from -6..6 to -3..9.
    const Case cases[] = {
        { "simple", 10, 0, 0, 0, -6, -6, 6, 6 },
        { "negative size", -14, 0, 0, 0, -6, -6, 6, 6 },
        { "rotated 45", 10, 45, 0, 0, -r, -r, r, r },
        { "offset", 10, 0, 3, 0, -3, -6, 9, 6 },
    };
    for (const auto& c : cases) {
        Simple_marker marker;
        marker.size = c.size;
        marker.outlineWidth = 2;
        marker.rotation = c.rotation;
        marker.offsetX = c.offset_x;
        marker.offsetY = c.offset_y;
        expect_box(marker.query_envelope(), c.xmin, c.ymin, c.xmax, c.ymax, c.what);
    }
    Simple_marker fixed;
    fixed.size = 10;
    // A fixed envelope is returned as given, and the size of 10 plays no part in it.
    fixed.fixed_envelope = Envelope_2D(1, 2, 3, 4);
    expect_box(fixed.query_envelope(), 1, 2, 3, 4, "fixed");
    Character_marker character;
    character.size = 10;
    character.scaleX = 2;
    character.rotation = 90;
    // Before turning, the box is 10 * 2 = 20 wide and 10 high. The quarter turn swaps the two,
    // which leaves 5 to either side and 10 up and down.
    expect_box(character.query_envelope(), -5, -10, 5, 10, "character turned a quarter");
}

TEST(Marker, a_size_rotation_or_offset_that_is_not_finite_gives_the_empty_envelope)
{
    struct Case
    {
        const char* what;
        double size, rotation, offset_x, offset_y;
    };
    // Each row spoils one input and keeps the others ordinary, except for the infinite size that
    // is also turned: rotating infinite corners can produce inf - inf, which is NaN rather than
    // infinity.
    const Case cases[] = {
        { "NaN size", nan, 0, 0, 0 },
        { "infinite size", inf, 0, 0, 0 },
        { "infinite size turned", inf, 30, 0, 0 },
        { "NaN rotation", 10, nan, 0, 0 },
        { "infinite rotation", 10, inf, 0, 0 },
        { "NaN offset", 10, 0, nan, 0 },
        { "infinite offset", 10, 0, 0, -inf },
    };
    for (const auto& c : cases) {
        Simple_marker simple;
        Character_marker character;
        Picture_marker picture;
        // The casts give the list a single element type; three different pointer types would not
        // deduce one. The markers are created anew for each case, so no value carries over.
        for (Marker* marker :
            { static_cast<Marker*>(&simple), static_cast<Marker*>(&character), static_cast<Marker*>(&picture) }) {
            marker->size = c.size;
            marker->rotation = c.rotation;
            marker->offsetX = c.offset_x;
            marker->offsetY = c.offset_y;
            EXPECT_TRUE(marker->query_envelope().is_empty()) << c.what << " kind " << marker->marker_type();
        }
    }
}

// The scale factor is the size over the frame height, here 5 / 10 = 0.5. It falls back to 1 when
// there is no frame yet, and again when the size is 0.
TEST(Vector_marker, scale_factor_and_anchor_from_the_frame)
{
    Vector_marker marker;
    EXPECT_EQ(marker.get_scale_factor(), 1);
    marker.frame = Envelope_2D(0, 0, 20, 10);
    marker.size = 5;
    EXPECT_EQ(marker.get_scale_factor(), 0.5);
    // With no anchor set, the result is half of the 20 by 10 frame, negated. It is not multiplied
    // by the scale factor, which would have given (-5, -2.5).
    const auto anchor = marker.get_anchor_point();
    EXPECT_EQ(anchor.x, -10);
    EXPECT_EQ(anchor.y, -5);
    marker.anchorPoint = { 0.5, -0.5 };
    marker.anchorPointUnits = Marker::relative;
    // A relative anchor is a fraction of the frame and is scaled: 0.5 * 20 * 0.5 = 5 and -0.5 * 10
    // * 0.5 = -2.5.
    const auto relative = marker.get_anchor_point();
    EXPECT_EQ(relative.x, 5);
    EXPECT_EQ(relative.y, -2.5);
    marker.size = 0;
    EXPECT_EQ(marker.get_scale_factor(), 1);
}

TEST(Vector_marker, graphics_are_indexed_and_cloned_after_the_targets_own)
{
    Vector_marker marker;
    marker.add_graphic(std::make_shared<Vexa_runtimecore::Geometry::Point>(1, 2), Symbol::create());
    // With one graphic stored, index 1 is the first one past the end. The text is checked
    // separately below, because geometry and symbol lookups report different messages.
    EXPECT_THROW(marker.get_geometry(1), std::out_of_range);
    try {
        marker.get_symbol(1);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "symbol index out of range");
    }
    try {
        marker.get_geometry(1);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "geometry index out of range");
    }
    Vector_marker target;
    // The null pair marks slot 0. It must still be there after the copy, which shows that copy_to
    // appends to the target's graphics instead of replacing them.
    target.add_graphic(nullptr, nullptr);
    marker.copy_to(target);
    // Fatal on purpose: with fewer than two graphics, the lookups at index 1 below would throw.
    ASSERT_EQ(target.get_graphic_count(), 2u);
    EXPECT_EQ(target.get_geometry(0), nullptr);
    // The pointers must differ while the geometry stays equal in value, so a later change to one
    // marker's graphics can't reach the other.
    EXPECT_NE(target.get_geometry(1), marker.get_geometry(0));
    EXPECT_NE(target.get_symbol(1), marker.get_symbol(0));
    EXPECT_TRUE(target.get_geometry(1)->equals(*marker.get_geometry(0)));
}

// Stands for the measuring draw: every symbol covers a 4 × 2 box around
// the point it is drawn on.
Envelope_2D four_by_two(const Symbol&, const Vexa_runtimecore::Geometry::Geometry& geometry)
{
    // A point's own box has no extent, so a point at (10, 5) measures as (8, 4, 12, 6).
    Envelope_2D box;
    geometry.query_envelope_2D(box);
    return Envelope_2D(box.xmin - 2, box.ymin - 1, box.xmax + 2, box.ymax + 1);
}

// A measure registered for one case only: the registration is process-wide,
// and the other cases of the process measure without one.
class Registered_measure
{
public:
    explicit Registered_measure(Symbol_envelope_measure measure) { set_symbol_envelope_measure(measure); }
    // Runs on every way out of the test, early returns of fatal assertions included. It clears the
    // registration instead of restoring an earlier one, so two objects of this type must not
    // overlap.
    ~Registered_measure() { set_symbol_envelope_measure(nullptr); }
    // A copy would clear the measure on its own destruction while the first object still counted
    // on it.
    Registered_measure(const Registered_measure&) = delete;
    Registered_measure& operator=(const Registered_measure&) = delete;
};

TEST(Vector_marker, envelope_is_the_graphics_union_moved_scaled_and_less_the_anchor)
{
    // The object needs a name: an unnamed temporary would be destroyed at the end of this line and
    // take the registration with it.
    const Registered_measure registered(&four_by_two);
    Vector_marker marker;
    marker.add_graphic(std::make_shared<Vexa_runtimecore::Geometry::Point>(10, 5), Symbol::create());
    marker.add_graphic(std::make_shared<Vexa_runtimecore::Geometry::Point>(14, 5), Symbol::create());
    // Union (8, 4, 16, 6).
    expect_box(marker.query_envelope(), 8, 4, 16, 6, "as drawn");
    marker.frame = Envelope_2D(0, 0, 20, 10);
    // The scale is 20 / 10 = 2, which turns (-2, -1, 6, 1) into (-4, -2, 12, 2). Subtracting the
    // anchor gives (6, 3, 22, 7), and the offset of 1 in x then gives the box expected below.
    marker.size = 20;
    // Around the frame centre (-2, -1, 6, 1), scaled by 2, less the anchor
    // (-10, -5), then the offset.
    marker.offsetX = 1;
    expect_box(marker.query_envelope(), 7, 3, 23, 7, "framed");
    marker.rotateClockwise = false;
    // The turn comes before the offset: (6, 3, 22, 7) becomes (-22, -7, -6, -3), and only then is
    // 1 added in x. A half turn gives the same box in either direction.
    marker.rotation = 180;
    expect_box(marker.query_envelope(), -21, -7, -5, -3, "turned");

    // A graphic without a symbol measures nothing; a negative scale empties.
    marker.add_graphic(std::make_shared<Vexa_runtimecore::Geometry::Point>(100, 100), nullptr);
    expect_box(marker.query_envelope(), -21, -7, -5, -3, "with an unmeasured graphic");
    // Setting the fields one by one leaves ymin above ymax: the height is -10 and the scale 20 /
    // -10 = -2.
    marker.frame = Envelope_2D();
    marker.frame.xmin = 0;
    marker.frame.ymin = 10;
    marker.frame.xmax = 20;
    marker.frame.ymax = 0;
    EXPECT_TRUE(marker.query_envelope().is_empty());
}

// A marker that has both a geometry and a symbol still measures empty here, because the extent of
// a symbol comes only from the registered function.
TEST(Vector_marker, measures_empty_until_a_measuring_draw_is_registered)
{
    Vector_marker marker;
    marker.add_graphic(std::make_shared<Vexa_runtimecore::Geometry::Point>(1, 1), Symbol::create());
    EXPECT_TRUE(marker.query_envelope().is_empty());
    EXPECT_TRUE(Vector_marker().query_envelope().is_empty());
}

// Builds a symbol with a fill layer, a stroke layer, both or neither; a colour of 0 leaves its
// layer out. A transparent colour such as 0x00ffffff is not 0, so it still gets a layer.
std::shared_ptr<Symbol> graphic(std::uint32_t stroke_color, std::uint32_t fill_color)
{
    auto symbol = Symbol::create();
    if (fill_color != 0) {
        auto fill = std::make_shared<Fill_layer>();
        fill->set_pattern(std::make_shared<Solid_pattern>(fill_color));
        symbol->add_layer(fill);
    }
    if (stroke_color != 0)
        symbol->add_layer(std::make_shared<Stroke_layer>(std::make_shared<Stroke>(1, stroke_color, 0, 0)));
    return symbol;
}

TEST(Marker, single_colour_rules)
{
    constexpr std::uint32_t red = 0xff0000ff;
    constexpr std::uint32_t blue = 0xffff0000;
    std::uint32_t color = 0;
    Simple_marker simple;
    simple.fillColor = red;
    // A fill colour alone gives no answer. Once the outline has a colour too, the fill is
    // reported, until the outline also gets a width and its colour takes over.
    EXPECT_FALSE(simple.get_single_color(color));
    simple.outlineColor = blue;
    ASSERT_TRUE(simple.get_single_color(color));
    EXPECT_EQ(color, red);
    simple.outlineWidth = 1;
    ASSERT_TRUE(simple.get_single_color(color));
    EXPECT_EQ(color, blue);

    Vector_marker same;
    // One symbol has only a stroke and the other only a fill, yet they agree on red, so the marker
    // has a single colour.
    same.add_graphic(nullptr, graphic(red, 0));
    same.add_graphic(nullptr, graphic(0, red));
    ASSERT_TRUE(same.get_single_color(color));
    EXPECT_EQ(color, red);
    // The second symbol counts as blue because of its stroke, which conflicts with the red of the
    // first. Its red fill does not rescue the match.
    Vector_marker mixed;
    mixed.add_graphic(nullptr, graphic(red, 0));
    mixed.add_graphic(nullptr, graphic(blue, red));
    EXPECT_FALSE(mixed.get_single_color(color));
    // Strokes decide over fills within one symbol; transparent colours count
    // for nothing.
    Vector_marker stroked;
    stroked.add_graphic(nullptr, graphic(blue, red));
    stroked.add_graphic(nullptr, graphic(0x00ffffff, 0));
    ASSERT_TRUE(stroked.get_single_color(color));
    EXPECT_EQ(color, blue);
    // A marker layer's marker answers when there are no strokes or fills.
    Vector_marker nested;
    nested.add_graphic(nullptr, nullptr);
    auto marker_symbol = Symbol::create();
    // The layer takes shared ownership of its marker, so it gets a clone; the original lives on
    // the stack. The graphic with a null symbol before it is passed over.
    marker_symbol->add_layer(std::make_shared<Marker_layer>(std::shared_ptr<Marker>(simple.clone())));
    nested.add_graphic(nullptr, marker_symbol);
    ASSERT_TRUE(nested.get_single_color(color));
    EXPECT_EQ(color, blue);
    EXPECT_FALSE(Character_marker().get_single_color(color));
    EXPECT_FALSE(Picture_marker().get_single_color(color));
}

} // namespace Marker_test
