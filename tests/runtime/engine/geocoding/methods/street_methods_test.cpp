/*
 * Checks the Interpolate method, which places a point along a street, and GenerateHousesFromRange,
 * which names the house of a street's range nearest to a location. Small straight streets give
 * results that can be worked out by hand. The generate helper runs the second method and unpacks
 * the returned candidate into plain values. A last test draws random ranges and locations and
 * compares the method with a search that places the houses one after another through
 * point_along_shape.
 */
#include "method_fixture.h"
#include "street_fixture.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/shape_placement.h"

#include "common/errors/Common_exceptions.h"
#include "common/text/utf_text.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace street_methods_test {

using Geometry::Point;
using Geometry::Point_2D;

Variant shape(std::shared_ptr<Geometry::Geometry> geometry)
{
    return Variant(std::move(geometry));
}

Variant at(double x, double y)
{
    return shape(std::make_shared<Point>(x, y));
}

// The cast is unchecked, so the value must hold a Point. The reference lasts as long as that
// geometry, which is why a result held in a temporary is read within the same expression.
const Point& point_in(const Variant& value)
{
    return static_cast<const Point&>(*value.get_geometry());
}

// A projected system in meters, so an offset of 1 is one unit of the coordinates. Methods made
// without it treat the data as geographic.
Variant mercator()
{
    return Variant::make_spatial_reference(Geometry::Spatial_reference::create(3857));
}

TEST(Street_methods, interpolate_places_along_the_usable_stretch_and_to_the_side)
{
    const Variant street = shape(polyline({ { 0, 0 }, { 10, 0 } }));
    const Parameters projected = { { "Locator.SpatialReference", mercator() }, { "SideOffset", Variant(1.0) } };
    const auto method = make_method("Interpolate", projected);
    struct Case
    {
        Variant percentage;
        const char16_t* side;
        double x;
        double y;
    };
    // The street runs toward +x, so left is +y and right is -y. Percentages outside 0 to 100 stop
    // at the ends (150 gives x = 10), an empty one means the middle (x = 5), and a side that is
    // neither L nor R in either case gets no offset.
    const std::vector<Case> cases = {
        { Variant(150.0), u"L", 10, 1 },
        { Variant(-5.0), u"l", 0, 1 },
        { Variant(), u"r", 5, -1 },
        { Variant(30.0), u"R", 3, -1 },
        { Variant(30.0), u"middle", 3, 0 },
    };
    for (const Case& c : cases) {
        const Variant placed = evaluate_method(*method, { street, c.percentage, text(c.side) });
        EXPECT_NEAR(point_in(placed).get_x(), c.x, 1e-12);
        EXPECT_NEAR(point_in(placed).get_y(), c.y, 1e-12);
    }
    // An argument's raw form beside its value (an input's per-character
    // flags) is not what the placement reads.
    Argument_list flagged({ street, Variant(30.0), text(u"R") });
    flagged.set_raw_value(1, Variant::make_array({ boolean(true) }));
    flagged.set_raw_value(2, Variant::make_array({ boolean(false) }));
    Variant from_values;
    method->evaluate(flagged, nullptr, from_values);
    EXPECT_NEAR(point_in(from_values).get_x(), 3, 1e-12);
    EXPECT_NEAR(point_in(from_values).get_y(), -1, 1e-12);
    // Offsets as arguments are in locator units already.
    const Variant given = evaluate_method(*method, { street, Variant(0.0), text(u"L"), Variant(2.0), Variant(4.0) });
    // The end offset of 4 leaves the stretch from 4 to 6 of the ten units, so 0 percent stands at
    // x = 4. The side offset of 2 replaces the configured 1.
    EXPECT_NEAR(point_in(given).get_x(), 4, 1e-12);
    EXPECT_NEAR(point_in(given).get_y(), 2, 1e-12);

    // An end offset without a unit is a percentage at each end, at most half.
    for (const auto& [end, x] : std::vector<std::pair<double, double>> { { 10, 1 }, { 80, 5 } }) {
        // 10 percent of the length of 10 is cut at each end, so the stretch starts at 1. 80 is
        // held to 50, which shrinks the stretch to the midpoint, 5.
        const auto cut = make_method("Interpolate",
            { { "Locator.SpatialReference", mercator() }, { "EndOffset", Variant(end) },
                { "EndOffsetUnits", text(u"ReferenceDataUnits") } });
        EXPECT_NEAR(point_in(evaluate_method(*cut, { street, Variant(0.0), text(u"L") })).get_x(), x, 1e-12);
    }
    // On geographic data ten meters are an arc of 10 × 180 / 20015077 degrees.
    const auto geographic = make_method("Interpolate", { { "SideOffset", Variant(10.0) } });
    const Variant equator = shape(polyline({ { 0, 0 }, { 1, 0 } }));
    // The offset comes to about 0.00009 degrees, hence a tighter tolerance than the 1e-12 used for
    // the projected cases.
    EXPECT_NEAR(point_in(evaluate_method(*geographic, { equator, Variant(50.0), text(u"L") })).get_y(),
        10 * 180 / 20015077.0, 1e-15);

    // A percentage that is not a number, or a side offset that is not finite, gives an empty
    // result and no exception. An infinite percentage is different: it stops at the end of the
    // street like any other value above 100.
    EXPECT_TRUE(evaluate_method(*method, { street, Variant(std::nan("")), text(u"L") }).is_empty());
    const double inf = std::numeric_limits<double>::infinity();
    for (const double offset : { inf, -inf, std::nan("") })
        EXPECT_TRUE(evaluate_method(*method, { street, Variant(50.0), text(u"L"), Variant(offset) }).is_empty());
    EXPECT_EQ(point_in(evaluate_method(*method, { street, Variant(inf), text(u"L") })).get_x(), 10);
    // Two arguments are too few and six too many; the calls above pass three to five.
    EXPECT_THROW(evaluate_method(*method, { street, Variant(1.0) }), Invalid_locator_properties_exception);
    EXPECT_THROW(
        evaluate_method(*method, { street, Variant(1.0), text(u"L"), Variant(0.0), Variant(0.0), Variant(0.0) }),
        Invalid_locator_properties_exception);
    EXPECT_THROW(
        evaluate_method(*method, { text(u"street"), Variant(1.0), text(u"L") }), Common::Internal_error_exception);
}

// The indexes repeat the order in which these tests pass texts to street_candidate: from, to,
// side. Changing one means changing the other.
const Field_index_map range_fields = { { "L_F", 0 }, { "L_T", 1 }, { "Side", 2 } };
const Parameters range_parameters = { { "Locator.SpatialReference", mercator() }, { "FromField", text(u"L_F") },
    { "ToField", text(u"L_T") }, { "SideField", text(u"Side") } };

// A generated house in plain values. When found is false the other members keep their defaults and
// say nothing about a house.
struct Generated
{
    bool found = false;
    std::u16string house;
    double pct_along = -1;
    double distance = -1;
    double x = 0;
    double y = 0;
};

Generated generate(Plugin_method& method, const Variant& location, double radius, std::shared_ptr<Candidate> street)
{
    const Variant result = evaluate_method(method, { location, Variant(radius), Variant(street) });
    Generated generated;
    if (result.is_empty())
        return generated;
    auto& house = *result.get_candidate();
    generated.found = true;
    Variant value;
    house.get_property("House", value);
    generated.house = value.to_wstring();
    house.get_property("Pct_along", value);
    generated.pct_along = value.to_double();
    house.get_property("Distance", value);
    generated.distance = value.to_double();
    house.get_property("X", value);
    generated.x = value.to_double();
    house.get_property("Y", value);
    generated.y = value.to_double();
    // The house must refer back to the very street it came from, compared by pointer and not by
    // content.
    EXPECT_EQ(house.get_sub_candidate(0), street);
    return generated;
}

TEST(Street_methods, generate_houses_names_the_nearest_house_of_the_range)
{
    const auto method = make_method("GenerateHousesFromRange", range_parameters, &range_fields);
    const auto line = polyline({ { 0, 0 }, { 8, 0 } });
    struct Case
    {
        const char16_t* from;
        const char16_t* to;
        double x;
        const char16_t* house;
        double pct_along;
    };
    // An even difference between the ends steps by 2, an odd one by 1. From 100 to 108 the houses
    // stand at x = 0, 2, 4, 6 and 8, so 5.2 is nearest to 106 at 6. From 12A to 12F the letters
    // are 1.6 apart and 3.3 is nearest to 12C at 3.2. A falling range counts down along the line,
    // which puts 102 at x = 6.
    const std::vector<Case> cases = {
        { u"100", u"108", 4.1, u"104", 0.5 },
        { u"100", u"108", 5.2, u"106", 0.75 },
        { u"100", u"109", 8 * 4.0 / 9, u"104", 4.0 / 9 },
        { u"12A", u"12F", 3.3, u"12C", 0.4 },
        { u"108", u"100", 6.1, u"102", 0.75 },
    };
    for (const Case& c : cases) {
        const Generated g = generate(*method, at(c.x, 0.5), 100, street_candidate(line, { c.from, c.to, u"L" }));
        // The message reads three units from the start of the range, so a from value in the table
        // needs at least that many.
        ASSERT_TRUE(g.found) << std::string(c.from, c.from + 3);
        EXPECT_EQ(g.house, c.house);
        EXPECT_DOUBLE_EQ(g.pct_along, c.pct_along);
        // No side offset is configured, so the house lies on the line itself and the distance
        // comes from the x difference and the 0.5 the location is off the line.
        EXPECT_DOUBLE_EQ(g.x, 8 * c.pct_along);
        EXPECT_EQ(g.y, 0);
        EXPECT_DOUBLE_EQ(g.distance, std::hypot(c.x - g.x, 0.5));
    }
    // The house 100 stands at the start: a location 3 away is found within
    // more than 3, not within exactly 3.
    const auto street = street_candidate(line, { u"100", u"108", u"L" });
    EXPECT_FALSE(generate(*method, at(0, 3), 3, street).found);
    EXPECT_TRUE(generate(*method, at(0, 3), 3.0000001, street).found);
    // The nearest house, 108 at x = 8, is 42 away. The two checks after it show that a range of 0
    // to 0 and a radius that is not a number also yield no house.
    EXPECT_FALSE(generate(*method, at(50, 0), 3, street).found);
    EXPECT_FALSE(generate(*method, at(1, 1), 3, street_candidate(line, { u"0", u"0", u"L" })).found);
    EXPECT_FALSE(generate(*method, at(1, 1), std::nan(""), street).found);

    // The failures differ by cause: a missing argument or a location that is not a point is an
    // internal error, an empty point is a geometry error, and a text in place of the street is a
    // runtime error.
    EXPECT_THROW(evaluate_method(*method, { at(1, 1), Variant(3.0) }), Common::Internal_error_exception);
    EXPECT_THROW(
        evaluate_method(*method, { shape(line), Variant(3.0), Variant(street) }), Common::Internal_error_exception);
    EXPECT_THROW(evaluate_method(*method, { shape(std::make_shared<Point>()), Variant(3.0), Variant(street) }),
        Geometry::Empty_geometry_exception);
    EXPECT_THROW(evaluate_method(*method, { at(1, 1), Variant(3.0), text(u"street") }), std::runtime_error);
}

TEST(Street_methods, generate_houses_puts_the_house_on_its_side)
{
    Parameters offset = range_parameters;
    offset.emplace_back("SideOffset", Variant(2.0));
    const auto method = make_method("GenerateHousesFromRange", offset, &range_fields);
    const auto line = polyline({ { 0, 0 }, { 8, 0 } });
    // The location lies below the line in these three calls, yet L puts the house above it: the
    // side field decides, not the side the location is on. A value such as both leaves the house
    // on the line.
    EXPECT_EQ(generate(*method, at(4, -1), 10, street_candidate(line, { u"2", u"10", u"r" })).y, -2);
    EXPECT_EQ(generate(*method, at(4, -1), 10, street_candidate(line, { u"2", u"10", u"L" })).y, 2);
    EXPECT_EQ(generate(*method, at(4, -1), 10, street_candidate(line, { u"2", u"10", u"both" })).y, 0);
}

TEST(Street_methods, generate_houses_needs_its_three_fields)
{
    for (const char* key : { "FromField", "ToField", "SideField" }) {
        Parameters missing;
        for (const auto& entry : range_parameters)
            if (entry.first != key)
                missing.push_back(entry);
        // The exception comes from creating the method, before any street is evaluated. Leaving a
        // field out and naming one that the map lacks fail alike.
        EXPECT_THROW(
            make_method("GenerateHousesFromRange", missing, &range_fields), Invalid_locator_properties_exception);
        Parameters unknown = missing;
        unknown.emplace_back(key, text(u"NoSuchField"));
        EXPECT_THROW(
            make_method("GenerateHousesFromRange", unknown, &range_fields), Invalid_locator_properties_exception);
    }
    EXPECT_THROW(
        make_method("GenerateHousesFromRange", range_parameters, nullptr), Invalid_locator_properties_exception);
}

// A grid of streets, each with its own range, and random locations: the
// generated house is the nearest of the range's houses placed one by one.
TEST(Street_methods, generated_houses_on_a_street_grid_equal_placing_every_house)
{
    Parameters offset = range_parameters;
    offset.emplace_back("SideOffset", Variant(3.0));
    offset.emplace_back("EndOffset", Variant(5.0));
    const auto method = make_method("GenerateHousesFromRange", offset, &range_fields);
    // A fixed seed repeats the same streets and locations on each run with the same standard
    // library; another library's distributions may draw different ones.
    std::mt19937 random(180);
    std::uniform_int_distribution<int> number(1, 3000);
    std::uniform_real_distribution<double> coordinate(-20, 520);
    std::vector<std::shared_ptr<Candidate>> streets;
    std::vector<std::tuple<std::int64_t, std::int64_t, double>> ranges;
    // Six by five grid positions with two directions each make 60 streets.
    for (int i = 0; i <= 5; ++i)
        for (int j = 0; j < 5; ++j) {
            for (const bool across : { false, true }) {
                const double a = i * 100.0;
                const double b = j * 100.0;
                // Streets bend once halfway so that the walk crosses a vertex.
                auto line = across ? polyline({ { b, a }, { b + 50, a + 7 }, { b + 100, a } })
                                   : polyline({ { a, b }, { a - 9, b + 50 }, { a, b + 100 } });
                const int from = number(random);
                const int to = number(random);
                const bool right = (i + j) % 2 == 0;
                streets.push_back(street_candidate(line,
                    { Common::utf8_to_utf16(std::to_string(from)), Common::utf8_to_utf16(std::to_string(to)),
                        right ? u"R" : u"L" }));
                // Pushed together with the street, so one index selects both. The sign repeats the
                // side for point_along_shape: negative is right, positive is left.
                ranges.emplace_back(from, to, right ? -3.0 : 3.0);
            }
        }
    for (int round = 0; round < 300; ++round) {
        const Point_2D location { coordinate(random), coordinate(random) };
        const std::size_t s = random() % streets.size();
        const auto& [from, to, side] = ranges[s];
        // The radius is far larger than the grid, so a house must be found in every round.
        const Generated g = generate(*method, at(location.x, location.y), 1e9, streets[s]);
        ASSERT_TRUE(g.found);
        const auto street_shape = streets[s]->get_shape();
        double best = std::numeric_limits<double>::max();
        std::int64_t best_house = -1;
        // The parity test also holds for a negative difference, where the remainder is 0 or -1.
        // From 7 to 1 the walk visits 7, 5, 3 and 1.
        const std::int64_t step = (from - to) % 2 == 0 ? 2 : 1;
        for (std::int64_t h = from; to >= from ? h <= to : h >= to; h += to >= from ? step : -step) {
            // A range of a single house stands in the middle, and the case has to be taken apart
            // because the division would be by zero.
            const double f = to == from ? 0.5 : double(h - from) / double(to - from);
            const auto placed = point_along_shape(*street_shape, f, { side, 5.0, false, false });
            const double d = distance_planar(location, placed->get_xy());
            // The strict comparison keeps the house met first, so of two equally distant houses
            // the one closer to the from end wins.
            if (d < best) {
                best = d;
                best_house = h;
            }
        }
        EXPECT_EQ(g.house, Common::utf8_to_utf16(std::to_string(best_house))) << round;
        // Compared without a tolerance, so the fraction and the placement above have to give the
        // same bits as the method; rearranging that arithmetic can fail the test.
        EXPECT_EQ(g.distance, best) << round;
    }
}

} // namespace street_methods_test
} // namespace Vexa_runtimecore::Geocoding::Testing
