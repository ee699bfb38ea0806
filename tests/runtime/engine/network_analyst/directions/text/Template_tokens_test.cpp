// The selection, name, signpost, position, stop and clock-time tokens as
// the English templates use them: (template, item and evaluators) -> text.

#include "network_analyst/directions/recognition/item_properties.h"
#include "network_analyst/directions/text/Constant_generator.h"
#include "network_analyst/directions/text/Position_token.h"
#include "network_analyst/directions/text/token_data.h"
#include "network_analyst/directions/text/token_formatting.h"

#include "parser_fixture.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <string>
#include <utility>

namespace Template_tokens_test {

namespace Na = Vexa_runtimecore::Network_analyst;
namespace Property = Na::Item_property;
using parser_fixture::Parser_fixture;
using parser_fixture::Route_values;
using Result = std::pair<std::string, bool>;

// The alternatives stand in order of preference. The second is a group of a literal and a token,
// so " at " goes away together with the cross names when there are none.
constexpr const char* at_intersection_or_cross_names = "#Select(@AtIntersectionNames, ({ at } #CrossNames))";

// A turn from element 1 into element 2; NAME names the elements and the
// cross streets at the junction between them.
Route_values& turn(Parser_fixture& fixture, const char* junction_name)
{
    // This reference is still used after the next add and is returned to the caller, so the
    // fixture must keep earlier entries in place when more are added.
    Route_values& name = fixture.add("NAME");
    Route_values& adjacencies = fixture.add("ADJACENCIES");
    name.strings = { { 1, "Elm St" }, { 2, "Oak Ave" } };
    // The name after element 1 belongs to the junction where the turn happens. An empty one makes
    // the templates fall back to the cross streets.
    name.strings_after = { { 1, junction_name } };
    // Element 1 has five adjacencies, 0 to 4, and the keys 1000 to 1004 below line up with them.
    // They include the road the turn comes from, the road it goes into, an unnamed road and a
    // duplicate, so that filtering has something to remove.
    adjacencies.integer_lists = { { 1, { 0, 1, 2, 3, 4 } } };
    name.adjacent_strings
        = { { 1000, "Elm St" }, { 1001, "Pine St" }, { 1002, "" }, { 1003, "Pine St" }, { 1004, "Oak Ave" } };
    // The item begins at the very start of element 2, which puts the junction directly before it.
    fixture.item.begin = { 2, 0.0 };
    fixture.item.set_int(Property::toward_element, 2);
    fixture.item.set_int(Property::road_element, 2);
    return name;
}

TEST(Select_token, intersection_names_else_cross_names_else_nothing)
{
    {
        Parser_fixture fixture;
        // The blanks around the junction name check that it is trimmed before " at " is put in
        // front.
        turn(fixture, "  Main St ");
        EXPECT_EQ(fixture.generate(at_intersection_or_cross_names), Result(" at Main St", true));
    }
    {
        Parser_fixture fixture;
        Route_values& name = turn(fixture, "");
        // The five names are now Elm St, Pine St, Ash Rd, Pine St and Oak Ave. Removing both roads
        // of the turn and the second Pine St leaves two, in adjacency order.
        name.adjacent_strings[1002] = "Ash Rd";
        // The incoming and outgoing roads and a repeated name are left out.
        EXPECT_EQ(fixture.generate(at_intersection_or_cross_names), Result(" at Pine St / Ash Rd", true));
    }
    {
        Parser_fixture fixture;
        Route_values& name = turn(fixture, "");
        // What remains after the turn's own two roads is unnamed, so both alternatives are empty.
        // The run still reports true, with an empty text.
        name.adjacent_strings = { { 1000, "Elm St" }, { 1001, "" }, { 1002, "" }, { 1003, "" }, { 1004, "Oak Ave" } };
        EXPECT_EQ(fixture.generate(at_intersection_or_cross_names), Result("", true));
    }
    {
        // A turn toward element 0 has no junction to cross at.
        Parser_fixture fixture;
        turn(fixture, "");
        // The template starts with {x} to show the effect of the failure: the literal disappears
        // along with the token that has no text.
        fixture.item.set_int(Property::toward_element, 0);
        EXPECT_EQ(fixture.generate("{x} #CrossNames"), Result("", true));
    }
    Parser_fixture fixture;
    EXPECT_EQ(fixture.generate("#Select(#Distance(1), {0})"), Result("0", true));
}

TEST(First_upper_token, capitalises_the_first_byte_only)
{
    Parser_fixture fixture;
    // The argument is itself a group, so its text is generated first and then capitalised. The
    // next line starts with the two-byte letter c3 a9, whose first byte is no ASCII letter, and
    // comes out unchanged.
    EXPECT_EQ(fixture.generate("#FirstUpper(({go north}))"), Result("Go north", true));
    EXPECT_EQ(fixture.generate("#FirstUpper({\xc3\xa9tage})"), Result("\xc3\xa9tage", true));
    // Nothing to capitalise fails the run.
    EXPECT_EQ(fixture.generate("{x} #FirstUpper((#StopName))"), Result("", true));
}

TEST(Name_tokens, attributes_strings_and_items_texts)
{
    Parser_fixture fixture;
    Route_values& name = fixture.add("NAME");
    // The blanks around the first name show that attribute texts are trimmed. There is no entry
    // for element 1, so #String(1) below finds nothing.
    name.strings = { { 0, " Depot Rd " }, { 3, "Main St" } };
    fixture.item.set_text(Na::Item_property::restriction_name, "No trucks");
    // Parentheses limit how far a failure reaches. "{x} #LandmarkName" loses its literal because
    // both are in one run, while "{x}({ } #String(1))" loses just the group and keeps "x".
    const std::pair<const char*, Result> cases[] = {
        { "NAME", { "Depot Rd", true } },
        // At element 0 there is no junction before the element; the blank
        // is part of the attribute name. Failing tokens drop the run.
        { "{x} #Intersection(NAME)", { "", true } },
        { "{x} #Intersection( NAME)", { "", true } },
        { "#Restriction", { "No trucks", true } },
        { "{x} #LandmarkName", { "", true } },
        { "{x}({ } #String(1))", { "x", true } },
    };
    for (const auto& [rule, expected] : cases)
        EXPECT_EQ(fixture.generate(rule), expected) << rule;
}

TEST(Signpost_tokens, join_up_to_five_branches)
{
    Parser_fixture fixture;
    Route_values& branch = fixture.add("BRANCH");
    Route_values& exit = fixture.add("EXIT_NAME");
    // Element 0 has six branches, one more than are joined, so SR-40 must be missing from the
    // text. Element 1 has an empty list, which serves the last check.
    branch.string_lists = { { 0, { " I-5 ", "US-99", "SR-14", "SR-22", "SR-30", "SR-40" } }, { 1, {} } };
    exit.strings = { { 0, " 12B " } };
    EXPECT_EQ(fixture.generate("#Branch"), Result("I-5 / US-99 / SR-14 / SR-22 / SR-30", true));
    EXPECT_EQ(fixture.generate("@AtExit"), Result("at exit 12B, ", true));
    // With the item moved to element 1, #Branch has no text. The group around it is dropped with
    // its " on ", and the instruction before it stays.
    fixture.item.begin = { 1, 0.0 };
    EXPECT_EQ(fixture.generate("{Keep right}({ on } #Branch)"), Result("Keep right", true));
}

// Writes the element and offset of the item it is given.
class Begin_of_item final : public Na::Token_generator<Na::Restrict_empty>
{
public:
    // Reports what the inner token sees while Position_token runs it: the element where the
    // position begins and its road element, or -1 when no road element is set.
    std::string text(Na::Token_context& context) override
    {
        // The test looks for this 7 on the fixture's own item afterwards, so what an inner token
        // writes here must reach the item the outer token was given.
        context.item.maneuver_type = 7;
        return std::to_string(context.item.begin.element) + " "
            + std::to_string(context.item.get_int(Property::road_element).value_or(-1));
    }
};

TEST(Position_token, describes_a_position_derived_from_the_item)
{
    Parser_fixture fixture;
    fixture.item.begin = { 2, 0.5 };
    fixture.item.end = { 5, 0.25 };
    // The item runs from element 2 to element 5 and its second turn is at element 4. The expected
    // pairs below follow from these three numbers.
    fixture.item.set_int(Na::Item_property::second_turn_element, 4);
    Na::Token_context context(fixture.item, fixture.registry(), 1, 7, 2, true);
    const auto inner = std::make_shared<Begin_of_item>();
    // The two numbers choose the position, and the expected text reads "begin road". The end at 5
    // gives "4 5" and the second turn at 4 gives "2 3". In the last row the position stays the
    // item's own: it begins at 2, and as no road element was set, -1 is written.
    const std::pair<Na::Position_token, const char*> cases[] = {
        // The element before the item's end.
        { Na::Position_token(1, 0, inner), "4 5" },
        // The first turn ends where the second begins.
        { Na::Position_token(0, 1, inner), "2 3" },
        { Na::Position_token(2, 1, inner), "4 5" },
        { Na::Position_token(2, 0, inner), "3 5" },
        { Na::Position_token(Na::Position_token::system_key_unknown, inner), "2 -1" },
    };
    // The cases share one item that is not set up again between them, so its begin and end must be
    // as before when generate returns; otherwise the next case would start from a shifted
    // position.
    for (auto [token, expected] : cases) {
        // Cleared for each case, so a 7 left by the case before cannot satisfy the last check.
        fixture.item.maneuver_type = 0;
        std::string out;
        EXPECT_TRUE(token.generate(context, out));
        EXPECT_EQ(out, expected);
        EXPECT_EQ(fixture.item.maneuver_type, 7);
    }
}

TEST(Stop_tokens, name_side_and_arrival)
{
    Parser_fixture fixture;
    // The stop name is stored under stop 0, and the stop index set next makes the item refer to
    // it.
    fixture.add("STOP_NAME", Na::fixed_evaluator_slot("STOP_NAME")).stop_strings = { { 0, "Depot" } };
    fixture.item.set_int(Property::stop_index, 0);
    // The English side texts bring their own separator: the arrival
    // templates put none before the side.
    const char* arrive = "{Arrive} @StopArrival ({ at } #StopName) (#StopSide)";
    // Side 2 has no text, so the group with #StopSide drops out and the sentence ends after the
    // stop name. @StopArrival adds nothing in these three results and does not fail the run,
    // whereas #StopArrival in the last check below takes the {x} with it.
    const std::pair<std::int32_t, Result> sides[] = {
        { 1, { "Arrive at Depot, on the left", true } },
        { 2, { "Arrive at Depot", true } },
        { 3, { "Arrive at Depot, on the right", true } },
    };
    for (const auto& [side, expected] : sides) {
        fixture.item.set_int(Property::stop_side, side);
        EXPECT_EQ(fixture.generate(arrive), expected) << side;
    }
    // The loop ended with side 3, so the side without text has to be set again.
    fixture.item.set_int(Property::stop_side, 2);
    EXPECT_EQ(fixture.generate("#StopSide"), Result("", true));
    EXPECT_EQ(fixture.generate("{x} #StopArrival({early},{late})"), Result("", true));
}

TEST(Clock_time_tokens, windows_departures_and_route_end)
{
    constexpr std::int64_t window = 1422691200000; // 2015-01-31 08:00:00 UTC
    constexpr std::int64_t later = window + 3600000;
    Parser_fixture fixture;
    // Three elements, 0 to 2, make element 2 the last one, for which the departure time is read
    // differently.
    fixture.add("RECORDS_COUNT", Na::fixed_evaluator_slot("RECORDS_COUNT")).count = 3;
    fixture.add("STOP_TIME_WINDOW_START").stop_dates = { { 0, window } };
    Route_values& depart = fixture.add("STOP_DEPART_TIME");
    fixture.add("ETA").dates = { { 1, window }, { 2, later } };
    // Just one departure is entered at first. The reference is kept so that a second stop can be
    // added later, which moves the route's end from stop 0 to stop 1.
    depart.stop_dates = { { 0, window } };
    fixture.item.set_int(Property::stop_index, 0);
    // The expected texts come from the same formatter and locale that the tokens are compared
    // with, so the test does not depend on the environment's locale. The assertion below is needed
    // because two empty texts would also compare equal.
    const std::locale& locale = Na::formatting_locale();
    const std::string at_window = Na::format_time_of_day(window, locale, true);
    const std::string at_later = Na::format_time_of_day(later, locale, true);
    ASSERT_FALSE(at_window.empty());

    EXPECT_EQ(fixture.generate("#StopTimeWindowStart"), Result(at_window, true));
    // A one-stop route ends at its only stop.
    EXPECT_EQ(fixture.generate("#TotalETAEnd"), Result(at_window, true));
    // The second stop leaves an hour later, so #TotalETAEnd has to change. If it still read stop
    // 0, it would return the earlier time.
    depart.stop_dates[1] = later;
    EXPECT_EQ(fixture.generate("#TotalETAEnd"), Result(at_later, true));
    // The departure after element 0 is element 1's; the last element's own.
    EXPECT_EQ(fixture.generate("#DepartTime"), Result(at_window, true));
    fixture.item.begin = { 2, 0.0 };
    EXPECT_EQ(fixture.generate("#DepartTime"), Result(at_later, true));
    // Unlike the other times here, the arrival is expected without its date: the last argument of
    // the formatter is false.
    fixture.item.arrival_time = later;
    EXPECT_EQ(fixture.generate("#ArriveTime"), Result(Na::format_time_of_day(later, locale, false), true));

    // A departure item refers to the same stop 0, which does have a window start, so the empty
    // text below is due to the item's class and not to missing data.
    Na::Recognized_item departure(1, Na::Token_item_class::departure);
    departure.set_int(Property::stop_index, 0);
    Na::Token_context context(departure, fixture.registry(), 1, 7, 2, true);
    std::string out;
    EXPECT_TRUE(fixture.parse("{x} #StopTimeWindowStart")->generate(context, out));
    EXPECT_EQ(out, "");
}

TEST(Time_zone_change_token, signed_hours_and_minutes)
{
    // 5400 seconds are one hour and 30 minutes and give both parts. -3600 has no minutes, and the
    // blank that ends the hours part stays; 1800 has no hours and starts directly with the
    // minutes.
    const std::pair<std::int32_t, Result> cases[] = {
        // Seconds, as UTC_SHIFT gives them.
        { -3600, { "-1 hr ", true } },
        { 1800, { "+30 min", true } },
        { 5400, { "+1 hr 30 min", true } },
    };
    for (const auto& [shift, expected] : cases) {
        Parser_fixture fixture;
        fixture.add("UTC_SHIFT").integers = { { 0, shift } };
        EXPECT_EQ(fixture.generate("{Time change:}({ } #TZChange)"), Result("Time change: " + expected.first, true));
    }
    // No UTC_SHIFT is added, so #TZChange has no text and the group is dropped with its caption.
    Parser_fixture without;
    EXPECT_EQ(without.generate("{Arrive}({ Time change: } #TZChange)"), Result("Arrive", true));
}

// Texts of a leg element of 0.05 miles and 1.3 miles, capitalised.
std::vector<std::string> length_texts()
{
    std::vector<std::string> texts;
    // 0.05 lies below the style's smallest distance and gives "< 0.1 mi", while 1.3 is printed as
    // a number. Both paths contain a decimal point that a locale could change.
    for (const double miles : { 0.05, 1.3 }) {
        Parser_fixture fixture;
        fixture.add("LENGTH", Na::fixed_evaluator_slot("LENGTH")).doubles = { { 0, miles } };
        // The end is at the start of element 1, so element 0 alone counts towards the length.
        fixture.item.end = { 1, 0.0 };
        texts.push_back(fixture.generate("#FirstUpper(({go} ({ } #ItemLength)))").first);
    }
    return texts;
}

TEST(Template_tokens, texts_do_not_follow_a_comma_locale)
{
    // Taken before the locale changes, and checked against fixed texts, so the later comparison
    // cannot pass with two equally wrong lists.
    const std::vector<std::string> classic = length_texts();
    EXPECT_EQ(classic, (std::vector<std::string> { "Go < 0.1 mi", "Go 1.3 mi" }));
    std::string why_not;
    ASSERT_TRUE(make_comma_locale(why_not)) << why_not;
    // Asserted first because constructing the std::locale on the next line throws when the locale
    // does not exist. Both the C library's locale and the C++ global one are now German.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const std::locale previous = std::locale::global(std::locale("de_DE.UTF-8"));
    // The style's threshold "0.1" and the numbers keep their point.
    EXPECT_EQ(length_texts(), classic);
    // Restores both locales for the tests that follow in this process. The check above is an
    // EXPECT, which lets this code run even when it fails.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

} // namespace Template_tokens_test
