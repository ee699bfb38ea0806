// The unnamed-gap repair over legs whose names and lengths the test sets:
// short gaps, gaps between long stretches, blanked copies, tails and
// leading unnamed elements, in miles and in meters, and the sensitivity.

#include "network_analyst/directions/evaluation/Evaluator_observer.h"
#include "network_analyst/directions/network_values/Fix_unnamed_plugin.h"
#include "network_analyst/network/network_enumerations.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Fix_unnamed_plugin_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using Texts = std::vector<std::string>;

// Element lengths, as LENGTH answers them.
class Lengths : public Na::Evaluator_observer
{
public:
    // Reports value type 6 and answers through double_value, the read this class overrides.
    Lengths()
        : Evaluator_observer("LENGTH", 6)
    { }
    void double_value(std::int32_t i, double& out) override { out = values.at(static_cast<std::size_t>(i)); }
    // Filled by the tests, one length per element. The plugin is given the evaluator itself, so
    // this object has to outlive the plugin, and at() throws if a test sets fewer lengths than
    // elements.
    std::vector<double> values;
};

// Each element's full names, "|" between name positions ("Main|Alt"); the
// base name part holds the same text, so that an unnamed element is empty.
std::vector<Na::Element_names> names_of(const Texts& elements)
{
    // An empty text still makes one name whose parts are empty, which is how an unnamed element
    // looks; "|Alt" makes two, the first empty and the second "Alt".
    std::vector<Na::Element_names> out;
    for (const std::string& element : elements) {
        Na::Element_names names;
        std::size_t start = 0;
        while (true) {
            const std::size_t bar = element.find('|', start);
            // For the last piece bar is npos, so the count is far larger than what is left, and
            // substr stops at the end of the text.
            const std::string text = element.substr(start, bar - start);
            Na::Street_name name { { 2, text }, { Na::full_name_part, text } };
            names.push_back(name);
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        out.push_back(names);
    }
    return out;
}

// The reverse of names_of for the full-name part, so that repaired elements can be compared with
// the short notation of the cases.
Texts full_names(const std::vector<Na::Element_names>& elements)
{
    Texts out;
    for (const auto& names : elements) {
        std::string text;
        for (std::size_t n = 0; n < names.size(); ++n)
            text += (n ? "|" : "") + Na::full_name(names[n]);
        out.push_back(text);
    }
    return out;
}

// Meters in a mile.
constexpr double mile = 1609.344;

TEST(Fix_unnamed_plugin, gaps_tails_and_blanked_copies)
{
    // At sensitivity 0.5 a gap is short below 0.1 mile and a tail below 0.00625. The 0.2 mile gap
    // is too long for that, but between stretches of 20 miles 20 / 0.2 = 100 exceeds the ratio of
    // 70, while 1 / 0.2 = 5 does not. The two tail elements add up to 0.006 and are filled; 0.01
    // is not. At sensitivity 0.25 the limit doubles to 0.2, so 0.15 mile counts as short.
    const struct
    {
        const char* what;
        Texts names;
        std::vector<double> miles;
        Texts expected;
        // Holds for the cases that give no fifth value.
        double sensitivity = 0.5;
    } cases[] = {
        { "a gap below 0.1 mile", { "Main", "", "Main" }, { 1, 0.05, 1 }, { "Main", "Main", "Main" } },
        { "a 0.2 mile gap between short stretches", { "Main", "", "Main" }, { 1, 0.2, 1 }, { "Main", "", "Main" } },
        { "a 0.2 mile gap between long stretches", { "Main", "", "Main" }, { 20, 0.2, 20 },
            { "Main", "Main", "Main" } },
        { "only the stretch before is long", { "Main", "", "Main" }, { 20, 0.2, 1 }, { "Main", "", "Main" } },
        { "a blanked copy keeps its alternate name", { "Main|Alt", "|Alt", "Main|Alt" }, { 1, 0.05, 1 },
            { "Main|Alt", "Main|Alt", "Main|Alt" } },
        { "another street ends the gap", { "Main", "", "Oak", "Oak" }, { 1, 0.05, 1, 1 },
            { "Main", "", "Oak", "Oak" } },
        { "a gap before another street, then one of it", { "Main", "", "Oak", "", "Oak" }, { 1, 0.05, 1, 0.05, 1 },
            { "Main", "", "Oak", "Oak", "Oak" } },
        { "a short tail", { "Main", "", "" }, { 1, 0.003, 0.003 }, { "Main", "Main", "Main" } },
        { "a longer tail", { "Main", "" }, { 1, 0.01 }, { "Main", "" } },
        { "leading unnamed elements", { "", "", "Main", "", "Main" }, { 0.01, 0.01, 1, 0.05, 1 },
            { "", "", "Main", "Main", "Main" } },
        { "nothing named", { "", "" }, { 1, 1 }, { "", "" } },
        { "sensitivity 0.25: 0.15 mile is short", { "Main", "", "Main" }, { 1, 0.15, 1 }, { "Main", "Main", "Main" },
            0.25 },
        { "sensitivity 0.5: 0.15 mile is not", { "Main", "", "Main" }, { 1, 0.15, 1 }, { "Main", "", "Main" } },
    };
    for (const auto& c : cases) {
        // Each case runs with the same distances in both units. The expected names do not change,
        // so the thresholds have to be converted together with the lengths.
        for (const std::int32_t units : { Gdb::miles_units, Gdb::meters_units }) {
            Lengths lengths;
            for (const double miles : c.miles)
                lengths.values.push_back(units == Gdb::meters_units ? miles * mile : miles);
            Na::Fix_unnamed_plugin plugin(c.sensitivity, lengths, units);
            // repair writes into this list, so the names as given are built anew below for the
            // comparison.
            std::vector<Na::Element_names> elements = names_of(c.names);
            plugin.repair(elements);
            EXPECT_EQ(full_names(elements), c.expected) << c.what << " in units " << units;
            // Only full names are written.
            const std::vector<Na::Element_names> given = names_of(c.names);
            for (std::size_t e = 0; e < elements.size(); ++e)
                for (std::size_t n = 0; n < elements[e].size(); ++n)
                    EXPECT_EQ(elements[e][n].at(2), given[e][n].at(2)) << c.what;
        }
    }
}

TEST(Fix_unnamed_plugin, sensitivity_scales_the_thresholds)
{
    Lengths lengths;
    const struct
    {
        double sensitivity;
        // The factor expected on all three thresholds. It fits 0.5 divided by the distance from
        // the sensitivity to the nearer end of 0 to 1: 0.25 and 0.75 both give 0.5 / 0.25 = 2, and
        // 0.1 gives 5. At the ends and outside the range the distance counts as 0.001, which gives
        // 500 and avoids a division by zero.
        double f;
    } cases[] = { { 0.5, 1 }, { 0.25, 2 }, { 0.75, 2 }, { 0.1, 5 }, { 0.0, 500 }, { 1.0, 500 }, { -3, 500 } };
    for (const auto& c : cases) {
        Na::Fix_unnamed_plugin plugin(c.sensitivity, lengths, Gdb::miles_units);
        EXPECT_NEAR(plugin.min_gap(), 0.1 * c.f, 1e-9) << c.sensitivity;
        EXPECT_NEAR(plugin.tail_gap(), 0.00625 * c.f, 1e-9) << c.sensitivity;
        EXPECT_NEAR(plugin.ratio(), 70 * c.f, 1e-9) << c.sensitivity;
    }
    // The 0.1 mile limit in the unit of the lengths: 0.1 * 1609.344 = 160.9344 meters, and 0.1 *
    // 5280 = 528 feet.
    Na::Fix_unnamed_plugin meters(0.5, lengths, Gdb::meters_units);
    EXPECT_NEAR(meters.min_gap(), 160.9344, 1e-9);
    Na::Fix_unnamed_plugin feet(0.5, lengths, Gdb::feet_units);
    EXPECT_NEAR(feet.min_gap(), 528, 1e-9);
    // Minutes measure no length, so the constructor refuses them before any repair can run.
    EXPECT_THROW(Na::Fix_unnamed_plugin(0.5, lengths, Gdb::minutes_units), Common::Invalid_argument_exception);
}

} // namespace Fix_unnamed_plugin_test
