/*
 * Tests the methods that make or move points: CreatePoint, LatLongPlugin, DirectedOffset and
 * CalculatePolygonCentroid, with the angle and unit parsers beneath them. Arguments go in by
 * position as variants, and results come back as candidates, arrays of candidates or plain
 * geometries. DirectedOffset starts from candidates built by a local helper, whose score and
 * address the tests look for again in the moved result. The last test repeats some address checks
 * under a locale that writes decimals with a comma.
 */
#include "method_fixture.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Shape_row.h"
#include "geocoding/methods/angle_text.h"
#include "geocoding/methods/distance_unit_names.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace point_methods_test {

using Geometry::Point;

// The cast is unchecked, so the result must hold a candidate whose shape is a point. The point is
// returned as a copy and stays valid after a temporary result is gone.
Point point_of(const Variant& candidate)
{
    return static_cast<const Point&>(*candidate.get_candidate()->get_shape());
}

Variant number(double value)
{
    return Variant(value);
}

Variant point_candidate(double x, double y, const char16_t* address = u"")
{
    auto candidate = make_shaped_candidate(std::make_shared<Point>(x, y));
    candidate->set_match_address(address);
    // A score other than the 1.0 that CreatePoint gives, so a test can tell that a moved candidate
    // took its score from its base.
    candidate->set_score(0.75);
    return Variant(std::move(candidate));
}

TEST(Point_methods, create_point_signs_by_hemisphere_and_names_the_point)
{
    struct Case
    {
        const char16_t* x_hemisphere;
        double x;
        const char16_t* y_hemisphere;
        double y;
        double expected_x;
        double expected_y;
    };
    // The letter flips the sign of the number and does not set it: W with -5 gives 5, and "-" with
    // -3 gives 3. Case and surrounding blanks do not matter, and "+" or E leaves the number as it
    // is.
    const std::vector<Case> cases = {
        { u"W", 117.1, u"N", 34.05, -117.1, 34.05 },
        { u" w ", 117.1, u"n", 34.05, -117.1, 34.05 },
        { u"", 117.1, u"S", 34.05, 117.1, -34.05 },
        { u"W", -5, u"-", -3, 5, 3 },
        { u"+", 7, u"+", 8, 7, 8 },
        { u"e", 7, u"", 8, 7, 8 },
    };
    for (const Case& c : cases) {
        const Variant result
            = run_method("CreatePoint", { text(c.x_hemisphere), number(c.x), text(c.y_hemisphere), number(c.y) });
        // Exact comparison is right here, since negating a double loses nothing.
        EXPECT_EQ(point_of(result).get_x(), c.expected_x);
        EXPECT_EQ(point_of(result).get_y(), c.expected_y);
        EXPECT_EQ(result.get_candidate()->get_score(), 1.0);
    }
    // A fifth argument is accepted and ignored. The address is written from the signed
    // coordinates, so W shows as a minus.
    const Variant named
        = run_method("CreatePoint", { text(u"W"), number(117.1), text(u"N"), number(34.05), text(u"unread") });
    EXPECT_EQ(named.get_candidate()->get_match_address(), u"Longitude: -117.1; Latitude: 34.05");

    EXPECT_THROW(
        run_method("CreatePoint", { text(u"X"), number(1), text(u"N"), number(2) }), Common::Internal_error_exception);
    // E is a valid letter, but not for y: each axis accepts its own pair.
    EXPECT_THROW(
        run_method("CreatePoint", { text(u"W"), number(1), text(u"E"), number(2) }), Common::Internal_error_exception);
    EXPECT_THROW(run_method("CreatePoint", { text(u"W"), number(1), text(u"N") }), Common::Internal_error_exception);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Coordinates that are not finite give an empty result, unlike a bad letter, which throws.
    EXPECT_TRUE(run_method("CreatePoint", { text(u""), number(nan), text(u""), number(1) }).is_empty());
    EXPECT_TRUE(run_method("CreatePoint", { text(u""), number(1), text(u"S"), number(-inf) }).is_empty());
    // There is no range check: a finite x far outside any longitude passes through unchanged.
    EXPECT_EQ(point_of(run_method("CreatePoint", { text(u""), number(1e308), text(u""), number(1) })).get_x(), 1e308);
}

TEST(Point_methods, degree_texts_read_with_one_sign)
{
    // Minutes count 1/60 and seconds 1/3600 of a degree: 122 + 30/60 + 15/3600 is 122.504166...,
    // negative for W. The sign applies to the whole sum, so "-45 30" is -45.5 and not -44.5. "-0
    // 30" shows that the minus must be taken from the text, as the number 0 would lose it.
    const std::vector<std::pair<const char16_t*, double>> angles = {
        { u"122\u00B030'15\"W", -122.50416666666666 },
        { u"45.5S", -45.5 },
        { u"E10", 10 },
        { u"-45 30", -45.5 },
        { u"45 30S", -45.5 },
        // A minus and the letter of the same hemisphere say it once.
        { u"-45 30S", -45.5 },
        // A hemisphere letter set apart by blanks.
        { u"45 30 N", 45.5 },
        { u"45 30 15 w", -45.50416666666667 },
        { u"  12\u00B0 30' ", 12.5 },
        { u"-0 30", -0.5 },
    };
    for (const auto& [angle, expected] : angles)
        EXPECT_DOUBLE_EQ(parse_angle_text(angle), expected) << std::string(angle, angle + 3);
    // A minus with N or E contradicts itself and is refused, where a minus with S or W is accepted
    // as saying the same thing twice.
    EXPECT_THROW(parse_angle_text(u"-45 30N"), Common::Internal_error_exception);
    EXPECT_THROW(parse_angle_text(u"-10E"), Common::Internal_error_exception);
    // Stray characters and overflow surface as different standard exceptions, and callers of the
    // parser can tell them apart.
    EXPECT_THROW(parse_angle_text(u"45 x"), std::invalid_argument);
    EXPECT_THROW(parse_angle_text(u"1e999"), std::out_of_range);

    // The longitude is the first argument and the latitude the third; the one between is empty
    // here but counts, since two arguments are refused below.
    const Variant point = run_method("LatLongPlugin", { text(u"122\u00B030'15\"W"), Variant(), text(u"45.5S") });
    EXPECT_EQ(point_of(point).get_x(), -122.50416666666666);
    EXPECT_EQ(point_of(point).get_y(), -45.5);
    EXPECT_EQ(point.get_candidate()->get_match_address(), u"-122.50416666666666 -45.5");
    EXPECT_EQ(point.get_candidate()->get_score(), 1.0);
    // These fail for different reasons, such as no digits, a contradictory sign or a value past
    // 90, yet the method reports them alike. "inf" belongs here, while "nan" below ends in
    // std::invalid_argument.
    for (const char16_t* latitude : { u"95", u"", u"-45 30N", u"-90.0001", u"1e308", u"inf", u" S " })
        EXPECT_THROW(
            run_method("LatLongPlugin", { text(u"10"), Variant(), text(latitude) }), Common::Internal_error_exception);
    EXPECT_THROW(run_method("LatLongPlugin", { text(u"10"), Variant(), text(u"nan") }), std::invalid_argument);
    EXPECT_THROW(
        run_method("LatLongPlugin", { text(u"181"), Variant(), text(u"0") }), Common::Internal_error_exception);
    EXPECT_THROW(run_method("LatLongPlugin", { text(u"10"), text(u"0") }), Invalid_locator_properties_exception);
}

TEST(Point_methods, directed_offset_moves_by_meters_along_the_bearing)
{
    // Bearings run clockwise from north, so 90 moves along x and 0 along y. 1000 metres come to
    // 0.00899 degrees, about 111195 metres to a degree.
    const Variant east
        = run_method("DirectedOffset", { number(1000), text(u"Meters"), number(90), point_candidate(0, 0) });
    EXPECT_NEAR(point_of(east).get_x(), 0.008993220460755659, 1e-17);
    // A tolerance is needed even for the axis that should stay put, because the cosine of 90
    // degrees in doubles is about 6e-17 rather than 0.
    EXPECT_NEAR(point_of(east).get_y(), 0, 1e-17);
    const Variant north
        = run_method("DirectedOffset", { number(1000), text(u"meters"), number(0), point_candidate(0, 0) });
    EXPECT_NEAR(point_of(north).get_x(), 0, 1e-17);
    EXPECT_NEAR(point_of(north).get_y(), 0.008993220460755659, 1e-17);
    // At latitude 60 a degree of longitude is half as long.
    const Variant at_60
        = run_method("DirectedOffset", { number(1), text(u"Kilometers"), number(90), point_candidate(0, 60) });
    // The x step is divided by the cosine of the latitude, 0.5 at 60 degrees, hence twice the
    // equator's step for the same 1000 metres.
    EXPECT_NEAR(point_of(at_60).get_x(), 2 * 0.008993220460755659, 1e-12);

    const auto& moved = *east.get_candidate();
    EXPECT_EQ(moved.get_match_address(), u"0.0089932205, 0");
    EXPECT_EQ(moved.get_score(), 0.75);
    // The moved candidate keeps its base as a sub-candidate, so the starting point can still be
    // reached from the result.
    ASSERT_EQ(moved.get_sub_candidate_count(), 1u);
    Variant value;
    // Removes just the const added by the reference above; get_candidate itself gives access to a
    // candidate that may be changed.
    auto& attributes = const_cast<Candidate&>(moved);
    ASSERT_TRUE(attributes.get_property("Distance", value));
    EXPECT_EQ(value.to_double(), 1000);
    ASSERT_TRUE(attributes.get_property("Units", value));
    EXPECT_EQ(value.to_wstring(), u"Meters");
    ASSERT_TRUE(attributes.get_property("Bearing", value));
    EXPECT_EQ(value.to_double(), 90);

    // A digit or an unknown name is no unit: the distance stays as given.
    for (const char16_t* unit : { u"5", u"Furlongs", u" Meters" }) {
        const Variant plain
            = run_method("DirectedOffset", { number(1000), text(unit), number(90), point_candidate(0, 0) });
        EXPECT_NEAR(point_of(plain).get_x(), 0.008993220460755659, 1e-17);
        // The property names the unit that was applied, not the text passed in, so an unrecognised
        // name is reported as ReferenceDataUnits.
        plain.get_candidate()->get_property("Units", value);
        EXPECT_EQ(value.to_wstring(), u"ReferenceDataUnits");
    }
    // In a projected reference of meters, feet of a survey foot.
    const Parameters mercator = { { "Locator.SpatialReference",
        Variant::make_spatial_reference(Geometry::Spatial_reference::create(3857)) } };
    const Variant feet = run_method(
        "DirectedOffset", { number(1000), text(u"Feet"), number(0), point_candidate(10, 20, u" Main St ") }, mercator);
    // A survey foot is 12 inches of 0.0254000508 metres, so 1000 feet add about 304.8006 to y. The
    // reference is in metres, and no conversion to degrees takes place.
    EXPECT_NEAR(point_of(feet).get_y(), 20 + 1000 * 12 * 0.025400050800101603, 1e-9);
    // The base's own address is carried over, with the blanks around it trimmed.
    EXPECT_EQ(feet.get_candidate()->get_match_address(), u"Main St");
}

// A base may be one candidate or an array, and the result has the same form. Positions close to a
// pole are refused as well as the pole itself: at 89.9999999999 the cosine is tiny but not zero,
// so a test for exactly zero would not be enough.
TEST(Point_methods, directed_offset_of_lists_and_refused_bases)
{
    const Variant list = Variant::make_array(
        { point_candidate(0, 0, u"a"), point_candidate(1, 1, u"b"), point_candidate(2, 2, u"c") });
    const Variant moved = run_method("DirectedOffset", { number(10), text(u"Meters"), number(180), list });
    ASSERT_EQ(moved.kind(), Variant_kind::Array);
    ASSERT_EQ(moved.get_item_count(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        // Compares pointers: the result refers to the very candidate passed in, not to an equal
        // copy.
        EXPECT_EQ(moved.get_item(i).get_candidate()->get_sub_candidate(0), list.get_item(i).get_candidate());
        // Each base has y equal to its index and bearing 180 lowers it, so this checks the
        // direction.
        EXPECT_LT(point_of(moved.get_item(i)).get_y(), i);
    }
    // An empty list is valid input and gives an empty array, not an empty value.
    const Variant none
        = run_method("DirectedOffset", { number(10), text(u"Meters"), number(0), Variant::make_array({}) });
    EXPECT_EQ(none.kind(), Variant_kind::Array);
    EXPECT_EQ(none.get_item_count(), 0u);

    EXPECT_THROW(run_method("DirectedOffset", { number(10), text(u"Meters"), number(0), number(3) }),
        Common::Internal_error_exception);
    // A wrong item inside an array raises a different exception from a wrong base argument.
    EXPECT_THROW(
        run_method("DirectedOffset", { number(10), text(u"Meters"), number(0), Variant::make_array({ number(1) }) }),
        std::runtime_error);
    EXPECT_THROW(
        run_method("DirectedOffset", { number(10), text(u"Meters"), number(0) }), Common::Internal_error_exception);
    // At a pole the x step has no size; numbers that are not numbers move nowhere.
    for (double latitude : { 90.0, -90.0, 89.9999999999 })
        EXPECT_THROW(
            run_method("DirectedOffset", { number(10), text(u"Meters"), number(45), point_candidate(0, latitude) }),
            Common::Internal_error_exception);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1e308 is finite by itself but overflows once miles are converted to a smaller unit, so
    // checking the distance before conversion would miss it.
    for (double distance : { nan, std::numeric_limits<double>::infinity(), 1e308 })
        EXPECT_THROW(
            run_method("DirectedOffset", { number(distance), text(u"Miles"), number(45), point_candidate(0, 0) }),
            Common::Internal_error_exception);
    // A point with NaN coordinates counts as empty, which is why the geometry exception appears
    // here.
    EXPECT_THROW(run_method("DirectedOffset", { number(1), text(u"Miles"), number(45), point_candidate(nan, nan) }),
        Geometry::Empty_geometry_exception);
    EXPECT_THROW(run_method("DirectedOffset", { number(1), text(u"Miles"), number(45), point_candidate(0, 0) },
                     { { "Locator.SpatialReference", text(u"4326") } }),
        std::runtime_error);
}

TEST(Point_methods, polygon_centroid_is_the_middle_of_the_envelope)
{
    // An L with a long foot and a thin upright. Its envelope runs from 0 to 10 and from 0 to 4, so
    // the middle is (5, 2), which lies outside the shape; a centroid by area would be near (3.96,
    // 0.96).
    auto l_shape = std::make_shared<Geometry::Polygon>();
    l_shape->start_path(0, 0);
    l_shape->line_to(10, 0);
    l_shape->line_to(10, 1);
    l_shape->line_to(1, 1);
    l_shape->line_to(1, 4);
    l_shape->line_to(0, 4);
    const Variant middle
        = run_method("CalculatePolygonCentroid", { Variant(std::shared_ptr<Geometry::Geometry>(l_shape)) });
    ASSERT_EQ(middle.kind(), Variant_kind::Geometry);
    const auto& point = static_cast<const Point&>(*middle.get_geometry());
    EXPECT_EQ(point.get_x(), 5);
    EXPECT_EQ(point.get_y(), 2);
    // An empty polygon gives an empty result, whereas an empty point, further down, throws.
    const Variant empty = run_method("CalculatePolygonCentroid",
        { Variant(std::shared_ptr<Geometry::Geometry>(std::make_shared<Geometry::Polygon>())) });
    EXPECT_TRUE(empty.is_empty());
    const Variant itself = run_method(
        "CalculatePolygonCentroid", { Variant(std::shared_ptr<Geometry::Geometry>(std::make_shared<Point>(3, 4))) });
    EXPECT_EQ(static_cast<const Point&>(*itself.get_geometry()).get_y(), 4);
    EXPECT_THROW(run_method("CalculatePolygonCentroid",
                     { Variant(std::shared_ptr<Geometry::Geometry>(std::make_shared<Point>())) }),
        Geometry::Empty_geometry_exception);
    EXPECT_THROW(run_method("CalculatePolygonCentroid", { number(1) }), std::runtime_error);
    EXPECT_THROW(run_method("CalculatePolygonCentroid", {}), Common::Internal_error_exception);
    EXPECT_THROW(run_method("CalculatePolygonCentroid", { number(1) }, { { "Locator.SpatialReference", number(1) } }),
        std::runtime_error);
}

TEST(Point_methods, distance_unit_names_and_codes)
{
    // The position in this list is the unit's code, so the order must match the codes: Meters is
    // 9.
    const std::vector<const char*> names = { "ReferenceDataUnits", "Inches", "Points", "Feet", "Yards", "Miles",
        "NauticalMiles", "Millimeters", "Centimeters", "Meters", "Kilometers", "DecimalDegrees", "Decimeters" };
    for (std::uint8_t code = 0; code < names.size(); ++code) {
        EXPECT_STREQ(unit_name(code), names[code]);
        // Code 0 is left out because distance_unit_of also answers 0 for names it does not know,
        // so a match would prove nothing.
        if (code > 0) {
            EXPECT_EQ(distance_unit_of(Variant(std::string_view(names[code]))), code);
        }
    }
    EXPECT_STREQ(unit_name(13), "Unknown");
    EXPECT_STREQ(unit_name(255), "Unknown");
    // Case is ignored but blanks are not trimmed, so "Meters " is unknown. A number is not taken
    // as a code either: 9 gives 0, not Meters.
    EXPECT_EQ(distance_unit_of(text(u"NAUTICALMILES")), 6);
    EXPECT_EQ(distance_unit_of(text(u"Meters ")), 0);
    EXPECT_EQ(distance_unit_of(text(u" 9")), 0);
    EXPECT_EQ(distance_unit_of(number(9)), 0);
    EXPECT_EQ(distance_unit_of(Variant()), 0);
}

// A plain function without arguments, so that its address can be handed to the locale runner. It
// covers three methods that write numbers into an address; a formatter that followed the locale
// would give "-117,1".
void check_match_addresses()
{
    const Variant point = run_method("CreatePoint", { text(u"W"), number(117.1), text(u"N"), number(34.05) });
    EXPECT_EQ(point.get_candidate()->get_match_address(), u"Longitude: -117.1; Latitude: 34.05");
    const Variant degrees = run_method("LatLongPlugin", { text(u"10.25"), Variant(), text(u"45 30S") });
    EXPECT_EQ(degrees.get_candidate()->get_match_address(), u"10.25 -45.5");
    const Variant moved
        = run_method("DirectedOffset", { number(1000), text(u"Meters"), number(90), point_candidate(0, 0) });
    EXPECT_EQ(moved.get_candidate()->get_match_address(), u"0.0089932205, 0");
}

TEST(Point_methods, match_addresses_keep_the_decimal_point_under_a_comma_locale)
{
    std::string why_not;
    // Whether such a locale can be made depends on the machine, so the test is skipped with the
    // reason instead of failing.
    if (!make_comma_locale(why_not))
        GTEST_SKIP() << why_not;
    run_under_switching_comma_locale(&check_match_addresses);
}

} // namespace point_methods_test
} // namespace Vexa_runtimecore::Geocoding::Testing
