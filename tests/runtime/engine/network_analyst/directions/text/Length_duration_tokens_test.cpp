// Length and duration tokens: the threshold choice with its margin, the
// measuring tokens over evaluators and stops, and the format tokens with the
// default style's English strings.

#include "network_analyst/directions/text/Cumulative_distance_token.h"
#include "network_analyst/directions/text/Days_token.h"
#include "network_analyst/directions/text/Threshold_token_base.h"
#include "network_analyst/directions/text/measuring_tokens.h"

#include "common/errors/Common_exceptions.h"

#include "english_trees.h"
#include "text_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Length_duration_tokens_test {

namespace Common = Vexa_runtimecore::Common;
namespace Na = Vexa_runtimecore::Network_analyst;
using text_fixture::Context_fixture;
namespace trees = english_trees;

// The success flag of generate is dropped, so a token that fails and one that writes empty text
// look the same here; tests that need the difference call generate themselves.
std::string text_of(Na::Text_generator& generator, Na::Token_context& context)
{
    std::string out;
    generator.generate(context, out);
    return out;
}

// The text of a tree for one handed-down number.
std::string with_number(const trees::Generator& generator, double number, std::int32_t length_unit = 1,
    std::int32_t network_length_units = 2)
{
    Context_fixture fixture;
    Na::Token_context context = fixture.context(length_unit, 7, network_length_units);
    context.number_parameters.push_back(number);
    return text_of(*generator, context);
}

TEST(Threshold_token_base, chooses_the_below_string_only_past_the_margin)
{
    // The short tree comes first and is the below string, the long tree second. The length
    // threshold is stated in the requested unit, the duration threshold in seconds.
    Na::Threshold_token_base lengths(0.1, trees::distance_short(), trees::distance_long());
    Na::Threshold_token_base durations(60, trees::time_short(), trees::time_long());
    // Without a short tree there is no below string: 0.05 and 0.04 fall under the threshold and
    // still go through the long tree, rounded to 0.1 and 0.
    Na::Threshold_token_base standard_only(0.1, nullptr, trees::distance_long());
    struct Case
    {
        Na::Threshold_token_base& token;
        double value;
        bool is_length;
        const char* text;
    };
    // The margin is 0.00001: 0.099995 lies 0.000005 under 0.1 and counts as reached, 0.09998 lies
    // 0.00002 under and does not. 3599 s is 59.98 minutes, which round to 60 and carry into the
    // hour; the minutes then write nothing and the blank after "hr" stays.
    const Case cases[] = {
        { lengths, 2.96, true, "3 mi" },
        { lengths, 0.05, true, "< 0.1 mi" },
        { lengths, 0.099995, true, "0.1 mi" }, // within 0.00001 of the threshold
        { lengths, 0.09998, true, "< 0.1 mi" },
        { durations, 60, false, "1 min" },
        { durations, 59.9, false, "< 1 min" },
        { durations, 5400, false, "1 hr 30 min" },
        { durations, 3599, false, "1 hr " },
        { standard_only, 0.05, true, "0.1 mi" },
        { standard_only, 0.04, true, "0 mi" },
    };
    for (const Case& c : cases) {
        Context_fixture fixture;
        Na::Token_context context = fixture.context();
        EXPECT_EQ(c.token.measured_text(context, c.value, c.is_length), c.text) << c.value;
    }
}

TEST(Threshold_token_base, states_the_threshold_in_the_requested_unit)
{
    // 0.1 km against network meters: 100 m.
    Na::Threshold_token_base lengths(0.1, trees::distance_short(), trees::distance_long());
    Context_fixture fixture;
    // The two unit arguments use different numberings: 3 is kilometers as the requested unit and
    // meters as the network unit, just as miles are 1 in the first and 2 in the second.
    Na::Token_context kilometers = fixture.context(3, 7, 3);
    EXPECT_EQ(lengths.measured_text(kilometers, 99.0, true), "< 0.1 km");
    EXPECT_EQ(lengths.measured_text(kilometers, 100.0, true), "0.1 km");
    // 7 is no requested length unit, so the conversion throws. The message is part of the check,
    // hence the try block instead of EXPECT_THROW.
    Na::Token_context unknown = fixture.context(7, 7, 3);
    try {
        lengths.measured_text(unknown, 99.0, true);
        ADD_FAILURE() << "no exception";
    } catch (const Common::Invalid_argument_exception& failure) {
        EXPECT_EQ(failure.message(), "Unsupported conversion");
    }
}

TEST(Format_tokens, write_hours_minutes_days_and_signs)
{
    struct Case
    {
        double seconds;
        const char* hours;
        const char* minutes;
        const char* days;
        const char* sign;
    };
    // Rounding to whole minutes comes before the split into hours: 3570 s is 59.5 minutes, rounds
    // to 60 and gives hour 1 with no minutes, while 3540 s stays at 59 minutes. Hours are not
    // reduced by days, so 90000 s gives 25 hours and 1 day. Hours and minutes drop the sign; days
    // keep it. Zero writes no hours and no minutes, but still "0" days and "+".
    const Case cases[] = {
        { 3599, "1", "", "0", "+" },
        { 3570, "1", "", "0", "+" },
        { 3540, "", "59", "0", "+" },
        { 5400, "1", "30", "0", "+" },
        { 3600, "1", "", "0", "+" },
        { 90000, "25", "", "1", "+" },
        { -5400, "1", "30", "0", "-" },
        { -90000, "25", "", "-1", "-" },
        { 0, "", "", "0", "+" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(with_number(std::make_shared<Na::Total_hours>(0), c.seconds), c.hours) << c.seconds;
        EXPECT_EQ(with_number(std::make_shared<Na::Rounded_minutes_of_hour>(), c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(with_number(std::make_shared<Na::Sign_token>(), c.seconds), c.sign) << c.seconds;
        EXPECT_EQ(with_number(std::make_shared<Na::Days_token>(0), c.seconds), c.days) << c.seconds;
    }
    EXPECT_EQ(with_number(trees::signed_time_long(), -5400), "-1 hr 30 min");
    EXPECT_EQ(with_number(trees::time_long(), 3599), "1 hr ");
}

TEST(Format_tokens, write_nothing_without_a_number)
{
    Context_fixture fixture;
    Na::Token_context context = fixture.context();
    for (const trees::Generator& token : std::initializer_list<trees::Generator> { std::make_shared<Na::Total_hours>(0),
             std::make_shared<Na::Rounded_minutes_of_hour>(), std::make_shared<Na::Sign_token>(),
             std::make_shared<Na::Days_token>(0), std::make_shared<Na::Distance_paramater>(1),
             std::make_shared<Na::Min_distance_parameter>(1) }) {
        // Starting from "stale" shows that a failing token clears the string instead of leaving
        // the caller's old text in it.
        std::string out = "stale";
        EXPECT_FALSE(token->generate(context, out));
        EXPECT_EQ(out, "");
    }
}

TEST(Format_tokens, convert_distances_into_the_requested_unit)
{
    const auto distance = std::make_shared<Na::Distance_paramater>(1);
    EXPECT_EQ(with_number(distance, 1.0, 3, 2), "1.6");
    EXPECT_EQ(with_number(distance, 1.0, 0, 2), "5280");
    EXPECT_EQ(with_number(distance, 2.94, 1, 2), "2.9");
    // The threshold handed down is in the requested unit already.
    EXPECT_EQ(with_number(std::make_shared<Na::Min_distance_parameter>(1), 0.1, 3, 2), "0.1");
    // An unknown unit throws on either side: 9 as the requested unit, 7 as the network unit.
    EXPECT_THROW(with_number(distance, 1.0, 9, 2), Common::Invalid_argument_exception);
    EXPECT_THROW(with_number(distance, 1.0, 1, 7), Common::Invalid_argument_exception);
}

TEST(Format_tokens, name_the_requested_unit_by_its_neutral_string)
{
    const std::pair<std::int32_t, const char*> cases[]
        = { { 0, "ft" }, { 1, "mi" }, { 2, "m" }, { 3, "km" }, { 4, "" }, { -1, "" } };
    for (const auto& [unit, name] : cases)
        EXPECT_EQ(with_number(trees::distance_units(), 0, unit), name) << unit;
    // A unit without a neutral string, or without a generator for it.
    Na::Unit_config mile;
    mile.unit = Na::Directions_unit::Mile;
    mile.resources = { { Na::Unit_form::Singular, "UnitMileSingular" } };
    Na::Unit_config kilometer;
    kilometer.unit = Na::Directions_unit::Kilometer;
    kilometer.resources = { { Na::Unit_form::Neutral, "UnitKilometerNeutral" } };
    // Two ways to lack a name: the mile has a resource only for the singular form, and the
    // kilometer's neutral resource points to an id that the strings do not hold. Both give empty
    // text.
    const auto sparse = std::make_shared<Na::Distance_units_token>(std::vector<Na::Unit_config> { mile, kilometer },
        Na::Distance_units_token::Strings { { "UnitMileSingular", trees::literal("mile") } });
    EXPECT_EQ(with_number(sparse, 0, 1), "");
    EXPECT_EQ(with_number(sparse, 0, 3), "");
}

// A leg of four elements in miles, with stop values for three stops.
struct Leg_fixture : Context_fixture
{
    Leg_fixture()
    {
        // The order of these calls counts: a later test changes STOP_STAY_TIME through owned[5],
        // the sixth evaluator added.
        add("RECORDS_COUNT", 0).count = 4;
        // One list for each element, holding stop numbers: element 0 has stop 1 and element 3 has
        // stop 2.
        add("STOPS", 1).lists = { { 1 }, {}, {}, { 2 } };
        auto& length = add("LENGTH", 5);
        // doubles goes by element, stop_doubles by stop; the stop length token below reads stop 1,
        // that is 0.3.
        length.doubles = { 0.5, 1.0, 0.04, 1.5 };
        length.stop_doubles = { 0.25, 0.3, 0.02 };
        add("TIME").doubles = { 30, 60, 20, 3600 };
        // Running sums of LENGTH, each including its own element: 0.5 + 1.0 = 1.5, then 1.54 and
        // 3.04. A changed length has to be changed here too.
        add("CUMULATIVE_LENGTH", 11).doubles = { 0.5, 1.5, 1.54, 3.04 };
        add("STOP_STAY_TIME").stop_doubles = { 120, 600, 30 };
        add("STOP_WAIT_TIME").stop_doubles = { 0, 45, 3000 };
        item.set_int(15, 1);
        item.begin = { 1, 0.0 };
        // The end lies at offset 0.0 of element 3, so nothing of that element counts: the item is
        // elements 1 and 2.
        item.end = { 3, 0.0 };
    }

    std::string text(Na::Text_generator& token, std::int32_t time_units = 7)
    {
        Na::Token_context c = context(1, time_units, 2);
        return text_of(token, c);
    }
};

TEST(Measuring_tokens, measure_the_leg_the_item_and_its_stop)
{
    Leg_fixture leg;
    Na::Total_length_token total_length(0.1, trees::distance_short(), trees::distance_long());
    Na::Item_length_token item_length(0.1, trees::distance_short(), trees::distance_long());
    Na::Travel_time_token travel_time(60, trees::time_short(), trees::time_long());
    Na::Item_time_token item_time(60, trees::time_short(), trees::time_long());
    Na::Stop_length_token stop_length(0.1, trees::distance_short(), trees::distance_long());
    Na::Stop_time_span_token stay("STOP_STAY_TIME", 60, trees::time_short(), trees::time_long());
    Na::Stop_full_time_token full(60, trees::time_short(), trees::time_long());
    Na::Stop_total_time_span_token total_wait("STOP_WAIT_TIME", 60, trees::time_short(), trees::time_long());

    EXPECT_EQ(leg.text(total_length), "3 mi"); // 3.04
    EXPECT_EQ(leg.text(item_length), "1 mi"); // elements 1 and 2: 1.04
    // 30 + 60 + 20 + 3600 = 3710 s is 61.8 minutes, which round to 62.
    EXPECT_EQ(leg.text(travel_time), "1 hr 2 min"); // 3710 s
    EXPECT_EQ(leg.text(item_time), "1 min"); // 80 s
    EXPECT_EQ(leg.text(stop_length), "0.3 mi");
    EXPECT_EQ(leg.text(stay), "10 min");
    EXPECT_EQ(leg.text(full), "11 min"); // 645 s
    // The 3000 s wait of stop 2 lies past the item's stop and stays out of the sum.
    EXPECT_EQ(leg.text(total_wait), "< 1 min"); // stops 0 and 1: 45 s
    // Without a time attribute the item has no time at all.
    std::string out = "stale";
    Na::Token_context no_time = leg.context(1, 0, 2);
    EXPECT_FALSE(item_time.generate(no_time, out));
    EXPECT_EQ(out, "");

    // A departure from a later stop runs with 0: the below string.
    leg.item.item_class = 4;
    EXPECT_EQ(leg.text(stop_length), "< 0.1 mi");
    EXPECT_EQ(leg.text(stay), "< 1 min");
    EXPECT_EQ(leg.text(total_wait), "< 1 min");
    // Back from class 4, so that the 0 below comes from the missing evaluator and not from the
    // item's class.
    leg.item.item_class = 2;
    // An evaluator the leg lacks: 0 as well.
    Na::Stop_time_span_token violation("STOP_VIOLATION_TIME", 60, trees::time_short(), trees::time_long());
    EXPECT_EQ(leg.text(violation), "< 1 min");
}

TEST(Measuring_tokens, give_nothing_without_their_evaluators)
{
    // With no evaluators registered these two measures are missing and the text is empty, whereas
    // a stop token whose evaluator is missing measures 0 and writes the below string.
    Context_fixture bare;
    Na::Token_context context = bare.context();
    Na::Total_length_token total_length(0.1, trees::distance_short(), trees::distance_long());
    Na::Item_time_token item_time(60, trees::time_short(), trees::time_long());
    EXPECT_EQ(text_of(total_length, context), "");
    EXPECT_EQ(text_of(item_time, context), "");
}

TEST(Stop_total_time_span_token, reads_only_the_stops_that_exist)
{
    Leg_fixture leg;
    Na::Stop_total_time_span_token total_stay("STOP_STAY_TIME", 60, trees::time_short(), trees::time_long());
    EXPECT_EQ(leg.text(total_stay), "12 min"); // 120 + 600
    // The list now ends before stop 1, the item's stop; the sum takes the 300 s of stop 0 and does
    // not read further.
    leg.owned[5]->stop_doubles = { 300 };
    EXPECT_EQ(leg.text(total_stay), "5 min");
}

TEST(Cumulative_distance_token, leaves_out_the_first_stops_own_length)
{
    Leg_fixture leg;
    Na::Cumulative_distance_token cumulative(trees::distance_long());
    leg.item.begin = { 2, 0.0 };
    EXPECT_EQ(leg.text(cumulative), "1.5 mi"); // 1.54
    leg.item.begin = { 1, 1.0 };
    EXPECT_EQ(leg.text(cumulative), "1.5 mi");
    // At the first stop: the stop of element 0 (stop 1) takes off 0.3.
    leg.item.item_class = 1;
    leg.item.begin = { 3, 0.0 };
    // The stop is looked up through STOPS, not taken as number 0: with stop 0's 0.25 the result
    // would be 2.79 and print "2.8 mi".
    EXPECT_EQ(leg.text(cumulative), "2.7 mi"); // 3.04 - 0.3 = 2.74
}

} // namespace Length_duration_tokens_test
