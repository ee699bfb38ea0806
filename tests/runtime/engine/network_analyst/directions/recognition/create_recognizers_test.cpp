// Recognizers from a style's recognition entries: which entries give one,
// the distances read from their texts, and the entries that fail the style.

#include "network_analyst/directions/recognition/create_recognizers.h"

#include "network_analyst/directions/recognition/leg_table.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/support/expect_runtime_error.h"

#include "common/errors/Common_exceptions.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace create_recognizers_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using namespace leg_table;
using Param = Na::Recognizer_param_name;
using Type = Na::Recognizer_type;

TEST(leading_number, decimal_prefixes_only)
{
    // A number too large for a double becomes an infinity of its sign, so a huge threshold means
    // no limit instead of an error.
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* text;
        double value;
    } cases[] = { { "abc", 0 }, { "", 0 }, { "1e400", infinity }, { "-1e400", -infinity }, { "-1", -1 },
        { " 2.5 miles", 2.5 }, { "+3", 3 }, { ".5", 0.5 }, { "-.5", -0.5 }, { "5.", 5 }, { "1e", 1 }, { "2e-1x", 0.2 },
        { "0x10", 0 }, { "nan", 0 }, { "inf", 0 }, { "-", 0 }, { ".", 0 } };
    // The longest decimal prefix counts, after leading blanks: "1e" gives 1 because the exponent
    // has no digits, and "2e-1x" gives 0.2. "0x10" stops after its zero, and the words nan and inf
    // are not numbers here. Text without a number gives 0 and no error.
    for (const auto& c : cases)
        EXPECT_EQ(Na::leading_number(c.text), c.value) << c.text;
}

void comma_locale_checks()
{
    // A conversion that follows the process locale, as strtod does, would stop at the point under
    // a comma locale and give 0 here and 2 on the next line.
    EXPECT_EQ(Na::leading_number("0.04"), 0.04);
    EXPECT_EQ(Na::leading_number("2.5 miles"), 2.5);
    // The comma is no decimal point here, whatever the process locale says.
    EXPECT_EQ(Na::leading_number("2,5"), 2.0);
}

TEST(leading_number, ignores_the_process_locale)
{
    run_under_switching_comma_locale(comma_locale_checks);
}

Na::Recognizer_config entry(Type type, std::map<Param, std::string> params = {}, std::string rule = {})
{
    Na::Recognizer_config config;
    // All entries share one id, so each recognizer made from them must carry the same key.
    config.id = "entry";
    config.type = type;
    config.params = std::move(params);
    config.rule = std::move(rule);
    return config;
}

TEST(create_recognizers, entries_that_give_none_are_left_out)
{
    // The leg has no elements: creating recognizers looks evaluators up by name and reads no
    // element values.
    Table table(Leg {});
    const std::vector<Na::Recognizer_config> entries {
        entry(Type::eRTStop),
        entry(Type::eRTSequence, { { Param::ClassValue, "vexaRCRamp" } }),
        entry(Type::eRTSequence, { { Param::ClassValue, "vexaRCRampp" } }),
        entry(Type::eRTSequence),
        entry(Type::eRTSimple),
        entry(Type::eRTEvent, {}, "@Fact"),
        entry(Type::eRTFork),
        entry(Type::eRTFork, { { Param::FactIntersection, "Fact" } }),
        entry(Type::eRTUTurn, { { Param::FactClassChange, "Fact" }, { Param::ConnectionThreshold, "0.1" } }),
        entry(Type::eRTUTurn,
            { { Param::FactClassChange, "Fact" }, { Param::ConnectionThreshold, "abc" },
                { Param::RoundaboutThreshold, "-1" } }),
        entry(Type::eRTComplex, { { Param::Origin, "" } }, "@Fact"),
        entry(Type::eRTAreaPassage),
        entry(Type::eRTTimeZone),
    };
    // Thirteen entries give eight recognizers, in the order of the entries. Of the three sequence
    // entries one remains, since a class has to be given and known; a simple entry without a rule
    // and a fork without its intersection fact are dropped without an error. One of the two U-turn
    // entries remains.
    const Na::Typed_recognizers recognizers = Na::create_recognizers(entries, table.list, Gdb::meters_units);
    std::vector<Type> types;
    for (const auto& [type, recognizer] : recognizers) {
        types.push_back(type);
        EXPECT_EQ(recognizer->key(), Na::recognizer_key("entry"));
    }
    EXPECT_EQ(types,
        (std::vector<Type> { Type::eRTStop, Type::eRTSequence, Type::eRTEvent, Type::eRTFork, Type::eRTUTurn,
            Type::eRTComplex, Type::eRTAreaPassage, Type::eRTTimeZone }));
}

// A depart entry over a leg whose first connection is 10^4 m ahead.
std::optional<std::int32_t> toward(std::map<Param, std::string> params)
{
    Leg leg { { junction({ 0 }) }, { 0, 2 } };
    // Elements 1 to 11 are 1000 m each and the fact holds only for the passage into 11, so ten
    // edges lie before the connection.
    for (int e = 1; e < 12; ++e) {
        leg.elements.push_back(edge(1000.0));
        leg.elements.back().fact = e == 11;
    }
    Table table(leg);
    const auto recognizers
        = Na::create_recognizers({ entry(Type::eRTDepart, std::move(params)) }, table.list, Gdb::meters_units);
    // at(0) throws if the entry gave no recognizer, so a result of nullopt always means a
    // departure without a connection.
    const auto found = table.run(*recognizers.at(0).second);
    return only_item(found).get_int(2);
}

TEST(create_recognizers, depart_thresholds_in_miles)
{
    // Seven miles are about 11265 m and reach the connection at 10000 m; six miles are about 9656
    // m and do not. The overflowing text becomes infinity and reaches any distance.
    EXPECT_EQ(toward({ { Param::FactConnectionRoad, "Fact" }, { Param::DepartTowardThreshold, "7" } }), 11);
    EXPECT_EQ(toward({ { Param::FactConnectionRoad, "Fact" }, { Param::DepartTowardThreshold, "6" } }), std::nullopt);
    EXPECT_EQ(toward({ { Param::FactConnectionRoad, "Fact" }, { Param::DepartTowardThreshold, "1e400" } }), 11);
    // Text without a number counts as 0, and neither 0 nor a negative threshold reaches the
    // connection.
    for (const char* text : { "abc", "-1" })
        EXPECT_EQ(
            toward({ { Param::FactConnectionRoad, "Fact" }, { Param::DepartTowardThreshold, text } }), std::nullopt)
            << text;
    // Without the fact the threshold is not read.
    EXPECT_EQ(toward({ { Param::DepartTowardThreshold, "1e400" } }), std::nullopt);
}

// The double turns a complex entry finds over a leg whose middle element is
// middle metres long.
std::size_t double_turns(std::map<Param, std::string> params, double middle)
{
    // Two turns of 90 degrees, into elements 1 and 2, with the middle element between them: its
    // length is the distance compared with the threshold.
    Leg leg { { Element {}, Element {}, Element {} }, {} };
    leg.elements[1].length = middle;
    leg.elements[1].turn_angle = leg.elements[2].turn_angle = 90;
    leg.elements[1].fact = leg.elements[2].fact = true;
    Table table(leg);
    // Set for every call, because a complex entry without an origin throws.
    params[Param::Origin] = "SecondSimpleTurn";
    const auto recognizers = Na::create_recognizers(
        { entry(Type::eRTComplex, std::move(params), "@Fact") }, table.list, Gdb::meters_units);
    std::size_t found = 0;
    for (const auto& items : table.run(*recognizers.at(0).second))
        found += items.size();
    return found;
}

TEST(create_recognizers, complex_turn_threshold_of_0_04_mile_in_meters)
{
    // Miles to meters divide by the miles in a meter, so 0.04 is this double
    // exactly, given or by default.
    const double meters = 0.04 / 0.0006213711922373339;
    EXPECT_NEAR(meters, 64.37376, 1e-9);
    for (const auto& params :
        { std::map<Param, std::string> {}, std::map<Param, std::string> { { Param::DistanceThreshold, "0.04" } } }) {
        // The threshold itself still counts as a double turn, while the next larger double does
        // not. This pins both the conversion and the comparison to the last bit.
        EXPECT_EQ(double_turns(params, meters), 1u);
        EXPECT_EQ(double_turns(params, std::nextafter(meters, 100.0)), 0u);
    }
}

TEST(create_recognizers, complex_turns_and_units_that_fail_the_style)
{
    Table table(Leg {});
    expect_runtime_error("Origin parameter was not found",
        [&] { Na::create_recognizers({ entry(Type::eRTComplex, {}, "@Fact") }, table.list, Gdb::meters_units); });
    // A complex entry without a rule is an error, unlike a simple one, which the test above
    // expects to be left out silently.
    expect_runtime_error("Recognizer rule is empty", [&] {
        Na::create_recognizers({ entry(Type::eRTComplex, { { Param::Origin, "x" } }) }, table.list, Gdb::meters_units);
    });
    try {
        // Neither call gives a distance threshold, but the default one is converted as well, so
        // units that are not a length fail even then.
        Na::create_recognizers(
            { entry(Type::eRTComplex, { { Param::Origin, "x" } }, "@Fact") }, table.list, Gdb::minutes_units);
        ADD_FAILURE() << "a distance in minutes was taken";
    } catch (const Vexa_runtimecore::Common::Invalid_argument_exception& error) {
        EXPECT_EQ(error.message(), "Unsupported conversion");
    }
}

} // namespace create_recognizers_test
