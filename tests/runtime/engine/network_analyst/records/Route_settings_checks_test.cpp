// The checks of a route's attribute names and parameter values against a
// network definition: one problem per kind, listing every position.

#include "network_analyst/records/route_settings_checks.h"

#include "network_analyst/network/network_enumerations.h"

#include <gtest/gtest.h>

#include <functional>

namespace Route_settings_checks_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace Vexa_runtimecore::Network_analyst;

// Each attribute starts with double data; network() assigns parameters afterwards to those that
// need them.
Gdb::Evaluated_network_attribute attribute(const std::string& name, std::int32_t usage, std::int32_t units)
{
    return { name, usage, Gdb::double_data, units, false, {} };
}

// Minutes, Meters, Hours, Kilometers and Plain (no units) are costs; Oneway
// and Avoid restrictions; RoadClass a descriptor. Directions measure length
// in Meters.
Gdb::Transportation_network_definition network()
{
    Gdb::Transportation_network_definition d;
    d.set_name("Checks_ND");
    auto oneway = attribute("Oneway", Gdb::restriction_usage, Gdb::unknown_units);
    // "Width" holds an int, so that a double given for it can be reported as the wrong type.
    oneway.parameters = { { "Restriction Usage", Gdb::restriction_parameter, Gdb::Attribute_value::of_double(-1) },
        { "Width", Gdb::general_parameter, Gdb::Attribute_value::of_int(3) } };
    auto avoid = attribute("Avoid", Gdb::restriction_usage, Gdb::unknown_units);
    avoid.parameters = { { "Restriction Usage", Gdb::restriction_parameter, Gdb::Attribute_value::of_double(2) } };
    auto minutes = attribute("Minutes", Gdb::cost_usage, Gdb::minutes_units);
    // Two parameters share one name but differ in type. The first one decides, so a double is
    // accepted for "Factor" and an int is refused.
    minutes.parameters = { { "Factor", Gdb::general_parameter, Gdb::Attribute_value::of_double(1.5) },
        { "Factor", Gdb::general_parameter, Gdb::Attribute_value::of_int(1) } };
    // The order fixes the attribute indices that the last test expects: Minutes is 0, Oneway 5 and
    // Avoid 6.
    d.attributes = { minutes, attribute("Meters", Gdb::cost_usage, Gdb::meters_units),
        attribute("Hours", Gdb::cost_usage, Gdb::hours_units),
        attribute("Kilometers", Gdb::cost_usage, Gdb::kilometers_units),
        attribute("Plain", Gdb::cost_usage, Gdb::unknown_units), oneway, avoid,
        attribute("RoadClass", Gdb::descriptor_usage, Gdb::unknown_units) };
    d.directions.length_attribute_name = "Meters";
    return d;
}

using Problem = Network_analyst_exception::Problem;

// The names, indices and seconds are parallel lists, one entry per cost attribute, with the
// impedance first. The restrictions have their own pair of lists, and all four checks append to
// the same errors.
struct Outcome
{
    std::vector<std::string> names;
    std::vector<std::int32_t> indices;
    std::vector<double> seconds;
    std::vector<std::string> restriction_names;
    std::vector<std::int32_t> restriction_indices;
    std::vector<Gdb::Attribute_parameter_value> accepted;
    Problems errors;
    Problems warnings;
};

// The four checks in the driver's order.
Outcome check_all(const Gdb::Transportation_network_definition& definition, const Route_settings& settings)
{
    Outcome o;
    check_attribute_parameters(definition, settings, o.accepted, o.errors, o.warnings);
    // The impedance goes before the accumulations because both fill the same lists, and the second
    // check adds no name that is already there.
    check_impedance(definition, settings, o.names, o.indices, o.seconds, o.errors);
    check_accumulations(definition, settings, o.names, o.indices, o.seconds, o.errors);
    check_restrictions(definition, settings, o.restriction_names, o.restriction_indices, o.errors);
    return o;
}

// Writes each problem as its kind and its positions, so kind 12 at positions 1 and 3 becomes
// "12[1,3] " and a kind without positions "10[] ". The expected strings need the trailing space
// too.
std::string text_of(const Problems& problems)
{
    std::string text;
    for (const Problem& p : problems) {
        text += std::to_string(p.kind) + "[";
        for (std::size_t i = 0; i < p.indices.size(); ++i)
            text += (i ? "," : "") + std::to_string(p.indices[i]);
        text += "] ";
    }
    return text;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + " ";
    return text;
}

TEST(Route_settings_checks, report_each_kind_once_with_every_position)
{
    struct Case
    {
        const char* name;
        // The setter also gets the network, because some cases change the definition rather than
        // the settings.
        std::function<void(Route_settings&, Gdb::Transportation_network_definition&)> set;
        const char* errors;
        const char* warnings;
        const char* cost_names;
        const char* restriction_names;
    };
    const Case cases[] = {
        { "a plain solve", [](Route_settings&, auto&) {}, "", "", "Minutes ", "" },
        { "impedance a restriction", [](Route_settings& s, auto&) { s.impedance_attribute_name = "Oneway"; }, "10[] ",
            "", "", "" },
        { "impedance unknown", [](Route_settings& s, auto&) { s.impedance_attribute_name = "minutes"; }, "10[] ", "",
            "", "" },
        { "accumulations two not costs",
            [](Route_settings& s, auto&) {
                // Positions count from 0 in the list as given: "Oneway" is 1 and "Nope" is 3. The
                // valid names around them are still added.
                s.accumulate_attribute_names = { "Meters", "Oneway", "Hours", "Nope" };
            },
            "12[1,3] ", "", "Minutes Meters Hours ", "" },
        { "directions time is the impedance",
            [](Route_settings& s, auto&) {
                // Minutes is already there as the impedance and is not repeated; Meters comes from
                // the network's directions.
                s.return_directions = true;
                s.directions_time_attribute_name = "Minutes";
            },
            "", "", "Minutes Meters ", "" },
        { "directions attributes already accumulated",
            [](Route_settings& s, auto&) {
                s.return_directions = true;
                s.directions_time_attribute_name = "Hours";
                s.accumulate_attribute_names = { "Hours", "Meters" };
            },
            "", "", "Minutes Hours Meters ", "" },
        { "directions time added after the accumulations",
            [](Route_settings& s, auto&) {
                // The accumulated names come first, then the directions time, then the directions
                // length.
                s.return_directions = true;
                s.directions_time_attribute_name = "Hours";
                s.accumulate_attribute_names = { "Kilometers" };
            },
            "", "", "Minutes Kilometers Hours Meters ", "" },
        { "directions time in kilometres",
            [](Route_settings& s, auto&) {
                // Only the time attribute is refused here; the length attribute is still added.
                s.return_directions = true;
                s.directions_time_attribute_name = "Kilometers";
            },
            "13[] ", "", "Minutes Meters ", "" },
        { "directions length in minutes",
            [](Route_settings& s, auto& d) {
                s.return_directions = true;
                d.directions.length_attribute_name = "Hours";
            },
            "14[] ", "", "Minutes ", "" },
        { "directions length without units",
            [](Route_settings& s, auto& d) {
                // Plain is a cost, but without units it cannot serve as a length.
                s.return_directions = true;
                d.directions.length_attribute_name = "Plain";
            },
            "14[] ", "", "Minutes ", "" },
        { "a network without directions",
            [](Route_settings& s, auto& d) {
                s.return_directions = true;
                d.directions.length_attribute_name.clear();
            },
            "14[] ", "", "Minutes ", "" },
        { "no directions, no directions checks",
            [](Route_settings& s, auto& d) {
                // return_directions stays false, so neither the unsuitable time attribute nor the
                // empty length name is reported.
                s.directions_time_attribute_name = "Kilometers";
                d.directions.length_attribute_name.clear();
            },
            "", "", "Minutes ", "" },
        { "restrictions",
            [](Route_settings& s, auto&) {
                // Minutes is a cost and RoadClass a descriptor, so positions 1 and 3 are refused
                // and the two restrictions remain.
                s.restriction_attribute_names = { "Oneway", "Minutes", "Avoid", "RoadClass" };
            },
            "11[1,3] ", "", "Minutes ", "Oneway Avoid " },
        { "parameter values",
            [](Route_settings& s, auto&) {
                const auto real = Gdb::Attribute_value::of_double;
                // Positions are those of the stored pairs, not of the calls: nine calls leave six
                // entries, 0 to 5, and only the last value of each pair is checked.
                s.set_attribute_parameter_value("Nowhere", "Factor", real(1)); // 0: 15
                s.set_attribute_parameter_value("Minutes", "Speed", real(1)); // 1: 16
                s.set_attribute_parameter_value("Oneway", "Width", real(4)); // 2: 17
                s.set_attribute_parameter_text("Avoid", "Restriction Usage", "Prohibited"); // 3: silent
                s.set_attribute_parameter_value("Oneway", "Restriction Usage", real(0)); // 4: 18
                // The 0 set just before would be error 18, but this 1 replaces it, so position 4
                // appears only as warning 19.
                s.set_attribute_parameter_value("Oneway", "Restriction Usage", real(1)); // the same pair: 19
                // 5: the first "Factor" is a double, so the int fails, but
                // the same pair set again as a double passes.
                s.set_attribute_parameter_value("Minutes", "Factor", Gdb::Attribute_value::of_int(2));
                s.set_attribute_parameter_value("Minutes", "Factor", real(3));
                // Replaces the valid "Prohibited" at position 3. In lower case the text is no
                // usage name and reads as 0, which is refused.
                s.set_attribute_parameter_text("Avoid", "Restriction Usage", "prohibited"); // 3 again: 0, 18
            },
            "15[0] 16[1] 17[2] 18[3] ", "19[4] ", "Minutes ", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Route_settings settings;
        // Set before the case runs, so that a case can replace it with a bad name.
        settings.impedance_attribute_name = "Minutes";
        Gdb::Transportation_network_definition definition = network();
        c.set(settings, definition);
        const Outcome o = check_all(definition, settings);
        EXPECT_EQ(text_of(o.errors), c.errors);
        EXPECT_EQ(text_of(o.warnings), c.warnings);
        EXPECT_EQ(joined(o.names), c.cost_names);
        EXPECT_EQ(joined(o.restriction_names), c.restriction_names);
        // The loop below indexes all three lists by the same position, so their sizes must agree
        // before it starts.
        ASSERT_EQ(o.indices.size(), o.names.size());
        ASSERT_EQ(o.seconds.size(), o.names.size());
        for (std::size_t i = 0; i < o.names.size(); ++i) {
            const std::int32_t a = definition.attribute_index(o.names[i]);
            EXPECT_EQ(o.indices[i], a);
            EXPECT_EQ(o.seconds[i], Gdb::seconds_per_unit(definition.attributes[a].units));
        }
        for (std::size_t i = 0; i < o.restriction_names.size(); ++i)
            EXPECT_EQ(o.restriction_indices[i], definition.attribute_index(o.restriction_names[i]));
    }
}

TEST(Route_settings_checks, accepted_parameter_values_go_to_the_view_by_attribute_index)
{
    Route_settings settings;
    settings.set_attribute_parameter_text("Avoid", "Restriction Usage", "Avoid_High");
    settings.set_attribute_parameter_value("Minutes", "Factor", Gdb::Attribute_value::of_double(2));
    settings.set_attribute_parameter_text("Oneway", "Restriction Usage", "Prohibited");
    Outcome o;
    check_attribute_parameters(network(), settings, o.accepted, o.errors, o.warnings);
    EXPECT_TRUE(o.errors.empty() && o.warnings.empty());
    ASSERT_EQ(o.accepted.size(), 3u);
    // The accepted values keep the order of the settings, not of the attributes: Avoid (6) with 5
    // for "Avoid_High", Minutes (0) with 2, Oneway (5) with -1 for "Prohibited".
    const std::pair<std::int32_t, double> expected[] = { { 6, 5.0 }, { 0, 2.0 }, { 5, -1.0 } };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(o.accepted[i].attribute_index, expected[i].first);
        EXPECT_EQ(o.accepted[i].value.value.as_double, expected[i].second);
        // Position i matches in both lists only because no value was refused.
        EXPECT_EQ(o.accepted[i].parameter_name, settings.attribute_parameter_values[i].parameter_name);
    }
}

} // namespace Route_settings_checks_test
