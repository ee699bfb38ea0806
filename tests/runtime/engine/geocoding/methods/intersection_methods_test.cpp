/*
 * These tests cover two ways of finding street crossings: pairing two lists of street candidates,
 * and searching for the nearest crossing around a point. Small helpers build streets from vertices
 * and names, so a crossing is simply two polylines that share an end point. The list method is run
 * in one call through run_method. The reverse method accumulates instead: it is started with a
 * point and a distance, fed one street per evaluate call, and gives its answer when finished.
 * Streets are passed as shared pointers, which lets the tests check that a crossing refers to the
 * very candidates that went in.
 */
#include "method_fixture.h"
#include "street_fixture.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Shape_row.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace intersection_methods_test {

using Geometry::Point;

// The name is both the first field value and the match address. The field order, name then kind,
// has to agree with the indices in name_fields below.
std::shared_ptr<Candidate> street(const std::vector<std::pair<double, double>>& vertices, const char16_t* name,
    double score = 1.0, const char16_t* kind = u"St")
{
    auto candidate = street_candidate(polyline(vertices), { name, kind }, name);
    candidate->set_score(score);
    return candidate;
}

Variant list_of(const std::vector<std::shared_ptr<Candidate>>& candidates)
{
    std::vector<Variant> items;
    for (const auto& candidate : candidates)
        items.emplace_back(candidate);
    return Variant::make_array(std::move(items));
}

Variant intersect(const Variant& first, const Variant& second)
{
    return run_method("Intersection", { first, second });
}

// Returns -1 when the property was not set, which differs from the 0 of a street met at its start.
double pct_along(Candidate& candidate)
{
    Variant value;
    return candidate.get_property("Pct_along", value) ? value.to_double() : -1;
}

// The cast is unchecked, so this may be used only on candidates whose shape is a point. The point
// is returned by value and does not depend on the candidate afterwards.
Point location_of(const Variant& candidate)
{
    return static_cast<const Point&>(*candidate.get_candidate()->get_shape());
}

TEST(Intersection_methods, streets_meeting_end_to_end)
{
    const auto main = street({ { 0, 0 }, { 5, 5 } }, u"Main St", 0.8);
    const auto oak = street({ { 5, 5 }, { 9, 1 } }, u"Oak Ave", 0.6);
    const Variant crossings = intersect(list_of({ main }), list_of({ oak }));
    ASSERT_EQ(crossings.get_item_count(), 1u);
    const auto& crossing = *crossings.get_item(0).get_candidate();
    EXPECT_EQ(crossing.get_match_address(), u"Main St & Oak Ave");
    // The score of a crossing is the mean of its two streets: (0.8 + 0.6) / 2 = 0.7.
    EXPECT_DOUBLE_EQ(crossing.get_score(), 0.7);
    EXPECT_EQ(location_of(crossings.get_item(0)).get_xy(), (Geometry::Point_2D { 5, 5 }));
    EXPECT_EQ(crossing.get_sub_candidate(0), main);
    EXPECT_EQ(crossing.get_sub_candidate(1), oak);
    // The position is written to the street candidates passed in, not to the crossing. Main ends
    // at (5, 5) and gets 100, Oak begins there and gets 0.
    EXPECT_EQ(pct_along(*main), 100);
    EXPECT_EQ(pct_along(*oak), 0);

    const Variant apart = intersect(list_of({ main }), list_of({ street({ { 6, 6 }, { 9, 1 } }, u"Elm") }));
    // Finding no crossing still gives an array, with no items in it.
    ASSERT_EQ(apart.kind(), Variant_kind::Array);
    EXPECT_EQ(apart.get_item_count(), 0u);
    // One unit in the last place apart is another point.
    const double beside = std::nextafter(5.0, 6.0);
    EXPECT_EQ(
        intersect(list_of({ main }), list_of({ street({ { beside, 5 }, { 9, 1 } }, u"Elm") })).get_item_count(), 0u);
}

TEST(Intersection_methods, a_crossroads_pairs_every_segment_in_list_order)
{
    const auto a1 = street({ { 0, 5 }, { 5, 5 } }, u"A1");
    const auto a2 = street({ { 5, 5 }, { 10, 5 } }, u"A2");
    const auto b1 = street({ { 5, 0 }, { 5, 5 } }, u"B1");
    const auto b2 = street({ { 5, 5 }, { 5, 10 } }, u"B2");
    // All four segments touch (5, 5). The expected order has the first list as the outer loop and
    // the second as the inner one.
    const Variant crossings = intersect(list_of({ a1, a2 }), list_of({ b1, b2 }));
    std::vector<std::u16string> names;
    for (std::uint32_t i = 0; i < crossings.get_item_count(); ++i)
        names.push_back(crossings.get_item(i).get_candidate()->get_match_address());
    EXPECT_EQ(names, (std::vector<std::u16string> { u"A1 & B1", u"A1 & B2", u"A2 & B1", u"A2 & B2" }));

    // A closed street meets the other at both of its ends.
    const auto ring = street({ { 0, 0 }, { 5, 0 }, { 5, 5 }, { 0, 0 } }, u"Ring");
    const auto spur = street({ { 0, 0 }, { -5, -5 } }, u"Spur");
    // Spur begins at (0, 0), which is both the start and the end of Ring, so the same place is
    // reported once per end.
    EXPECT_EQ(intersect(list_of({ ring }), list_of({ spur })).get_item_count(), 2u);
}

TEST(Intersection_methods, a_busy_junction_pairs_all_its_streets)
{
    std::vector<std::shared_ptr<Candidate>> first;
    std::vector<std::shared_ptr<Candidate>> second;
    // Each street of the first list ends at the origin and each of the second starts there, giving
    // 20 * 20 = 400 pairs. The names repeat throughout, so pairs must not be merged by name or
    // location.
    for (int i = 0; i < 20; ++i) {
        const double angle = i * 0.3;
        first.push_back(street({ { std::cos(angle), std::sin(angle) }, { 0, 0 } }, u"A"));
        second.push_back(street({ { 0, 0 }, { -std::cos(angle), 2 * std::sin(angle) } }, u"B"));
    }
    EXPECT_EQ(intersect(list_of(first), list_of(second)).get_item_count(), 400u);
}

TEST(Intersection_methods, refused_arguments)
{
    const auto main = street({ { 0, 0 }, { 5, 5 } }, u"Main St");
    // An empty list leaves the result as the caller passed it.
    auto method = create_plugin_method("Intersection");
    Property_set_impl none;
    method->set_parameters(none, nullptr, nullptr);
    Argument_list arguments({ list_of({ main }), list_of({}) });
    // Filled beforehand, so that an untouched result can be told from one that was cleared.
    Variant result = text(u"kept");
    method->evaluate(arguments, nullptr, result);
    EXPECT_EQ(result.to_wstring(), u"kept");

    const Variant point = Variant(make_shaped_candidate(std::make_shared<Point>(5, 5)));
    // The list methods need line shapes, arrays and candidates as items: a point-shaped street, a
    // bare candidate and a text item are each refused, and so are one or three arguments.
    EXPECT_THROW(intersect(list_of({ main }), Variant::make_array({ point })), Common::Internal_error_exception);
    EXPECT_THROW(intersect(list_of({ main }), Variant(main)), Common::Internal_error_exception);
    EXPECT_THROW(intersect(list_of({ main }), Variant::make_array({ text(u"x") })), std::runtime_error);
    EXPECT_THROW(run_method("Intersection", { list_of({ main }) }), Invalid_locator_properties_exception);
    EXPECT_THROW(run_method("Intersection", { list_of({ main }), list_of({ main }), list_of({ main }) }),
        Invalid_locator_properties_exception);
}

// Maps field names to positions in the values that street() supplies. It lives at namespace scope
// because methods receive its address and must not outlast it.
const Field_index_map name_fields = { { "Name", 0 }, { "Type", 1 } };

// Prepares a reverse method with one field name or an array of them. Without a projected spatial
// reference the method measures distances as on geographic data, which the latitude test below
// depends on. An unknown field name throws from here, before anything is accumulated.
std::shared_ptr<Plugin_method> reverse_method(const Variant& names, bool projected = true)
{
    auto method = create_plugin_method("ReverseGeocodeIntersections");
    Property_set_impl parameters;
    parameters.set_property("FeatureNameFields", names);
    if (projected)
        parameters.set_property(
            "Locator.SpatialReference", Variant::make_spatial_reference(Geometry::Spatial_reference::create(3857)));
    method->set_parameters(parameters, nullptr, &name_fields);
    return method;
}

// Runs a full accumulation in the required order: start, one evaluate per street, finish. Several
// tests call this repeatedly on one method, so starting again must discard what earlier streets
// left behind.
Variant reverse(
    Plugin_method& method, double x, double y, double distance, const std::vector<std::shared_ptr<Candidate>>& streets)
{
    EXPECT_TRUE(method.is_accumulating());
    Argument_list start(
        { Variant(std::shared_ptr<Geometry::Geometry>(std::make_shared<Point>(x, y))), Variant(distance) });
    method.start_accumulation(start);
    Variant ignored;
    for (const auto& s : streets) {
        Argument_list one({ Variant(s) });
        method.evaluate(one, nullptr, ignored);
    }
    // Feeding a street must not produce a result; only finishing does.
    EXPECT_TRUE(ignored.is_empty());
    Variant result;
    method.finish_accumulation(nullptr, result);
    return result;
}

// The blanks around " Type " are deliberate input: the field has to be found all the same.
const Variant both_names = Variant::make_array({ text(u"Name"), text(u" Type ") });

TEST(Intersection_methods, reverse_finds_differently_named_streets_meeting)
{
    const auto method = reverse_method(both_names);
    const auto main = street({ { 0, 0 }, { 5, 5 } }, u"Main");
    const auto oak = street({ { 5, 5 }, { 9, 1 } }, u"Oak");
    // The search point (5, 6) is 1 away from the crossing at (5, 5), well within the distance of
    // 2.
    const Variant found = reverse(*method, 5, 6, 2, { main, oak });
    ASSERT_EQ(found.kind(), Variant_kind::Candidate);
    EXPECT_EQ(location_of(found).get_xy(), (Geometry::Point_2D { 5, 5 }));
    const auto& crossing = *found.get_candidate();
    ASSERT_EQ(crossing.get_sub_candidate_count(), 2u);
    EXPECT_EQ(crossing.get_sub_candidate(0), main);
    EXPECT_EQ(crossing.get_sub_candidate(1), oak);

    // The same street going on, or a street without a name, is no crossing.
    EXPECT_TRUE(reverse(*method, 5, 6, 2, { main, street({ { 5, 5 }, { 9, 1 } }, u"Main") }).is_empty());
    // A blank name together with an empty type counts as having no name.
    EXPECT_TRUE(reverse(*method, 5, 6, 2, { main, street({ { 5, 5 }, { 9, 1 } }, u" ", 1, u"") }).is_empty());
    // Another type is another name.
    EXPECT_FALSE(reverse(*method, 5, 6, 2, { main, street({ { 5, 5 }, { 9, 1 } }, u"Main", 1, u"Ave") }).is_empty());
    // The ends must be exactly equal: the next double after 5 already makes them different points.
    const double beside = std::nextafter(5.0, 6.0);
    EXPECT_TRUE(reverse(*method, 5, 6, 2, { main, street({ { 5, beside }, { 9, 1 } }, u"Oak") }).is_empty());
    // At exactly the search distance it counts; beyond it not.
    EXPECT_FALSE(reverse(*method, 5, 7, 2, { main, oak }).is_empty());
    // From (5, 7) the crossing is exactly 2 away, so 1.999 just misses it.
    EXPECT_TRUE(reverse(*method, 5, 7, 1.999, { main, oak }).is_empty());
}

// Streets a and b meet at (0, 0), c and d at (10, 0). From x = 6 the distances are 6 and 4, so the
// later pair CD wins although AB was fed first. From x = 5 both are 5 away, and the pair fed first
// is kept in either order.
TEST(Intersection_methods, reverse_keeps_the_nearest_and_the_first_of_equals)
{
    const auto method = reverse_method(text(u"Name"));
    const auto a = street({ { 0, 0 }, { 0, 10 } }, u"A");
    const auto b = street({ { 0, 0 }, { -5, 0 } }, u"B");
    const auto c = street({ { 10, 0 }, { 10, 10 } }, u"C");
    const auto d = street({ { 10, 0 }, { 15, 0 } }, u"D");
    const auto sub_names = [](const Variant& found) {
        const auto& crossing = *found.get_candidate();
        return crossing.get_sub_candidate(0)->get_match_address() + crossing.get_sub_candidate(1)->get_match_address();
    };
    EXPECT_EQ(sub_names(reverse(*method, 6, 0, 100, { a, b, c, d })), u"CD");
    EXPECT_EQ(sub_names(reverse(*method, 4, 0, 100, { c, d, a, b })), u"AB");
    EXPECT_EQ(sub_names(reverse(*method, 5, 0, 100, { c, d, a, b })), u"CD");
    EXPECT_EQ(sub_names(reverse(*method, 5, 0, 100, { a, b, c, d })), u"AB");
}

// The crossing lies 1 degree east of the search point at latitude 60, where the cosine is 0.5, so
// the distance counts as 0.5: within 0.51 but beyond 0.49. On projected data the same offset
// counts in full as 1 and is missed.
TEST(Intersection_methods, reverse_on_geographic_data_halves_x_at_latitude_60)
{
    const auto geographic = reverse_method(text(u"Name"), false);
    const auto projected = reverse_method(text(u"Name"));
    const std::vector<std::shared_ptr<Candidate>> streets
        = { street({ { 1, 60 }, { 1, 61 } }, u"North"), street({ { 1, 60 }, { 2, 60 } }, u"East") };
    EXPECT_FALSE(reverse(*geographic, 0, 60, 0.51, streets).is_empty());
    EXPECT_TRUE(reverse(*geographic, 0, 60, 0.49, streets).is_empty());
    EXPECT_TRUE(reverse(*projected, 0, 60, 0.51, streets).is_empty());
}

TEST(Intersection_methods, reverse_refuses_unknown_fields_and_wrong_arguments)
{
    EXPECT_THROW(reverse_method(text(u"Nmae")), Invalid_locator_properties_exception);
    // One unknown name is enough to refuse the whole array.
    EXPECT_THROW(
        reverse_method(Variant::make_array({ text(u"Name"), text(u"Zip") })), Invalid_locator_properties_exception);
    const auto method = reverse_method(both_names);
    // A single number is refused both for the count and for the missing point; the line below has
    // the right count but the wrong shape.
    Argument_list one({ Variant(1.0) });
    EXPECT_THROW(method->start_accumulation(one), Common::Internal_error_exception);
    Argument_list line(
        { Variant(std::shared_ptr<Geometry::Geometry>(polyline({ { 0, 0 }, { 1, 1 } }))), Variant(1.0) });
    EXPECT_THROW(method->start_accumulation(line), Common::Internal_error_exception);
    Argument_list start({ Variant(std::shared_ptr<Geometry::Geometry>(std::make_shared<Point>(0, 0))), Variant(5.0) });
    // A valid start, so that the exceptions below come from the streets and not from a search that
    // never began.
    method->start_accumulation(start);
    Argument_list point_street({ Variant(street_candidate(std::make_shared<Point>(1, 1), { u"Main", u"St" })) });
    Variant result;
    EXPECT_THROW(method->evaluate(point_street, nullptr, result), Common::Internal_error_exception);
    // Without the name fields the street cannot be read.
    Argument_list bare({ Variant(make_shaped_candidate(polyline({ { 0, 0 }, { 1, 1 } }))) });
    EXPECT_THROW(method->evaluate(bare, nullptr, result), std::out_of_range);
}

} // namespace intersection_methods_test
} // namespace Vexa_runtimecore::Geocoding::Testing
