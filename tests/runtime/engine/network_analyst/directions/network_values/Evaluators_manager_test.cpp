// The evaluator set of a style over a fixture network: the registered names
// in slot and list order for the built-in styles, the set-up failures and
// their order, slot replacement, the prime order and the per-leg table.

#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/network_values/build_evaluators.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/support/expect_runtime_error.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Evaluators_manager_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;

// The signpost fixture's network with costs in feet, meters, minutes and
// hours, meters for directions lengths and RoadClass for road classes.
struct Fixture_network
{
    // The definition is a copy of the loaded network's, so a test may rename attributes or clear
    // names here without touching the network inside the route.
    explicit Fixture_network(const std::string& name)
        : route(fixture_route::load_route(name, std::string(DIRECTIONS_ROUTE_FIXTURES) + "/signposts.json"))
        , definition(route->streets.network->definition())
    {
        // The numbers are positions in the fixture's attribute list, not ids; at() in rename
        // throws if the fixture has fewer attributes. The directions settings below refer to these
        // attributes by the new names, so a rename and its name there must change together.
        rename(3, "Feet", Gdb::feet_units);
        rename(4, "Meters", Gdb::meters_units);
        rename(8, "Hours", Gdb::hours_units);
        definition.directions.length_attribute_name = "Meters";
        definition.directions.road_class_attribute_name = "RoadClass";
        settings.directions_time_attribute_name = "Minutes";
    }
    // Sets the usage to cost along with the units, so that whatever the attribute was in the
    // fixture, it can serve as a length or a time.
    void rename(std::size_t attribute, const std::string& name, std::int32_t units)
    {
        definition.attributes.at(attribute).name = name;
        definition.attributes.at(attribute).usage_type = Gdb::cost_usage;
        definition.attributes.at(attribute).units = units;
    }
    // Makes a new network from the fixture's database and the definition as it stands now. Edits
    // to the definition or the settings therefore have to come before this call, and one fixture
    // can be built several times with different styles.
    std::unique_ptr<Na::Evaluators_manager> build(const Na::Directions_style_config& style) const
    {
        const auto network
            = std::make_shared<Gdb::Transportation_network>(route->streets.network->database(), definition);
        return Na::build_evaluators(settings, network, style);
    }

    // Declared before the definition because members are initialized in this order and the
    // definition is read through the route.
    std::unique_ptr<fixture_route::Loaded_route> route;
    Gdb::Transportation_network_definition definition;
    Na::Route_settings settings;
};

// One line per list entry: its index and its name.
std::string listing(const Na::Evaluators_manager& manager)
{
    // A slot without an evaluator prints as "-" instead of being skipped, so the index on each
    // line stays the position in the list and an empty slot shows up in a comparison.
    std::ostringstream out;
    const auto& evaluators = manager.evaluators();
    for (std::size_t i = 0; i < evaluators.size(); ++i)
        out << i << ' ' << (evaluators[i] ? evaluators[i]->name() : std::string("-")) << '\n';
    return out.str();
}

// Reads in binary mode, so line ends reach the comparison unchanged. A file that cannot be opened
// yields an empty text, which then differs from a listing of at least the fixed slots.
std::string golden(const std::string& file)
{
    std::ifstream in(std::string(DIRECTIONS_EVALUATOR_LISTS) + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(build_evaluators, the_lists_of_the_builtin_styles)
{
    const Fixture_network setup("evaluator_lists");
    const struct
    {
        const char* style;
        const char* file;
    } cases[] = { { "NA Plenar", "na_plenar.txt" }, { "NA Navigation", "na_navigation.txt" },
        { "NA Campus", "na_campus.txt" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // The pointer to the style is a temporary that is released after this statement, while the
        // manager is listed in the next one.
        const auto manager = setup.build(*Na::select_builtin_style(c.style));
        EXPECT_EQ(listing(*manager), golden(c.file));
    }
}

// Removes the entries with this name; a name the style lacks leaves it as it was. The edit is made
// in the object select_builtin_style returns, so the failure cases rely on a separate selection,
// such as plenar, still holding LENGTH and TIME.
std::shared_ptr<Na::Directions_style_config> without_attribute(const char* name)
{
    std::shared_ptr<Na::Directions_style_config> style = Na::select_builtin_style("NA Plenar");
    auto& attributes = style->network.attributes;
    attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                         [&](const Na::Network_attribute_config& attribute) { return attribute.name == name; }),
        attributes.end());
    return style;
}

// Two kinds of failure are covered: names the network's directions settings get wrong raise a
// Network_analyst_exception with one problem, and costs that cannot be bound raise a runtime
// error. Several cases break more than one name at once, and the message tells which check came
// first.
TEST(build_evaluators, failures_in_the_order_of_the_checks)
{
    const std::shared_ptr<Na::Directions_style_config> plenar = Na::select_builtin_style("NA Plenar");
    const struct
    {
        const char* what;
        // Applied to a new fixture for each case, after its constructor has set valid names and
        // before the build, so no case sees the damage of another.
        std::function<void(Fixture_network&)> change;
        std::int32_t detail;
        const char* message;
    } invalid_networks[] = {
        { "empty length name before the time and road class",
            [](Fixture_network& s) {
                // All three names are wrong here, yet the length message is expected: the length
                // is checked ahead of the road class and the time.
                s.definition.directions.length_attribute_name.clear();
                s.definition.directions.road_class_attribute_name = "Grade";
                s.settings.directions_time_attribute_name = "Seconds";
            },
            14, "Directions length attribute cannot be empty." },
        { "unknown length before the time and road class",
            [](Fixture_network& s) {
                s.definition.directions.length_attribute_name = "Furlongs";
                s.definition.directions.road_class_attribute_name = "Grade";
                s.settings.directions_time_attribute_name = "Seconds";
            },
            14, "Specified directions length attribute cannot be found." },
        { "no attributes at all", [](Fixture_network& s) { s.definition.attributes.clear(); }, 14,
            "Specified directions length attribute cannot be found." },
        { "unknown road class", [](Fixture_network& s) { s.definition.directions.road_class_attribute_name = "Grade"; },
            28, "Specified directions road class attribute cannot be found." },
    };
    for (const auto& c : invalid_networks) {
        SCOPED_TRACE(c.what);
        Fixture_network setup("evaluator_failures");
        c.change(setup);
        try {
            // Reaching the next line means nothing was thrown. An exception of another type is not
            // caught here and fails the test as well.
            setup.build(*plenar);
            ADD_FAILURE() << "no failure";
        } catch (const Na::Network_analyst_exception& e) {
            EXPECT_EQ(e.type(), 3);
            // An assertion rather than an expectation, since the next line reads the first
            // problem.
            ASSERT_EQ(e.problems().size(), 1u);
            EXPECT_EQ(e.problems()[0].kind, c.detail);
            // Kind and code do not differ by a fixed offset: 14 goes with 5016 and 28 with 5028,
            // so both pairs are spelled out.
            EXPECT_EQ(e.code(), c.detail == 14 ? 5016 : 5028);
            EXPECT_STREQ(e.what(), c.message);
        }
    }

    const struct
    {
        const char* what;
        // Shared ownership keeps the trimmed styles alive for the whole loop.
        std::shared_ptr<Na::Directions_style_config> style;
        const char* time;
        // The message names the network's attribute, not the style's: without LENGTH it speaks of
        // "Meters", the length name the fixture sets, and without TIME of "Minutes".
        const char* message;
    } invalid_costs[] = {
        { "style without LENGTH", without_attribute("LENGTH"), "Minutes", "Invalid cost specified: Meters" },
        { "style without TIME", without_attribute("TIME"), "Minutes", "Invalid cost specified: Minutes" },
        { "time the network lacks", plenar, "Seconds", "Invalid cost specified: Seconds" },
    };
    for (const auto& c : invalid_costs) {
        SCOPED_TRACE(c.what);
        Fixture_network setup("evaluator_costs");
        setup.settings.directions_time_attribute_name = c.time;
        expect_runtime_error(c.message, [&] { setup.build(*c.style); });
    }
}

// An empty time name turns off the check that failed above for the same style without TIME and the
// name "Minutes". Slots 6 and 13 are still filled, so code that reads them by position finds an
// evaluator even when nothing in the network backs it.
TEST(build_evaluators, an_empty_time_name_and_no_road_class_never_fail)
{
    Fixture_network setup("evaluator_unbound");
    setup.settings.directions_time_attribute_name.clear();
    setup.definition.directions.road_class_attribute_name.clear();
    const auto manager = setup.build(*without_attribute("TIME"));
    const auto& evaluators = manager->evaluators();
    EXPECT_EQ(evaluators.at(6)->name(), "TIME");
    EXPECT_EQ(evaluators.at(13)->name(), "ROADGROUP");
}

TEST(build_evaluators, facts_without_a_compiled_rule_leave_no_evaluator)
{
    Fixture_network setup("evaluator_facts");
    const auto style = Na::select_builtin_style("NA Plenar");
    // Each fact is a name and a rule text. "Unknown" refers to a name nobody registered, and
    // "Plain" has an empty rule; "Intersection" has an empty rule too but still gets an evaluator,
    // which lets "Straight" refer to it.
    style->facts = { { "Unknown", "@Missing Or @Intersection" }, { "Plain", "" }, { "Intersection", "" },
        { "Straight", "Not @Intersection" } };
    const auto manager = setup.build(*style);
    const Na::Recognition_data data(manager->evaluators(), manager->name_fields(), {});
    // index_of answers -1 for an absent name, so the two skipped facts leave no entry at all. The
    // remaining two are the last of the list in the style's order, hence count - 2 and count - 1.
    EXPECT_EQ(data.index_of("Unknown"), -1);
    EXPECT_EQ(data.index_of("Plain"), -1);
    EXPECT_EQ(data.index_of("Intersection"), data.count() - 2);
    EXPECT_EQ(data.index_of("Straight"), data.count() - 1);

    // A text outside the rule language fails the whole set-up.
    style->facts = { { "Broken", "((" } };
    expect_runtime_error("Unexpected rule error.", [&] { setup.build(*style); });
}

// Writes its name into the log when primed and when destroyed.
class Recording_observer : public Na::Evaluator_observer
{
public:
    Recording_observer(std::string name, std::vector<std::string>& log)
        : Evaluator_observer(std::move(name), 0)
        , log_(&log)
    { }
    // name() can still be called here because the base part is destroyed after this body has run.
    ~Recording_observer() override { log_->push_back("~" + name()); }
    void prime(const Na::Evaluation_context&) override { log_->push_back(name()); }

private:
    // Not owned. The log has to outlive the observers, which write to it from their destructors;
    // the tests declare it before the manager for that reason.
    std::vector<std::string>* log_;
};

// A new manager starts with 14 empty slots. "SHAPE" belongs to slot 12, so adding it twice keeps
// the size at 14, while a name without a slot goes to the end, from index 14 on.
TEST(Evaluators_manager, fixed_names_replace_and_others_append)
{
    std::vector<std::string> log;
    Na::Evaluators_manager manager;
    EXPECT_EQ(manager.evaluators(), Na::Recognition_data::Evaluator_list(14, nullptr));
    auto& first = manager.add(std::make_unique<Recording_observer>("SHAPE", log));
    EXPECT_EQ(manager.evaluators()[12], &first);
    auto& second = manager.add(std::make_unique<Recording_observer>("SHAPE", log));
    // The replaced observer is destroyed inside add, exactly once. From here on the reference
    // first dangles and must not be used.
    EXPECT_EQ(log, std::vector<std::string> { "~SHAPE" });
    EXPECT_EQ(manager.evaluators()[12], &second);
    EXPECT_EQ(manager.evaluators().size(), 14u);

    auto& extra = manager.add(std::make_unique<Recording_observer>("EXTRA", log));
    // Appended names are not checked for duplicates: both entries stay, and a lookup by name finds
    // the later one, at 15.
    auto& later = manager.add(std::make_unique<Recording_observer>("EXTRA", log));
    ASSERT_EQ(manager.evaluators().size(), 16u);
    EXPECT_EQ(manager.evaluators()[14], &extra);
    EXPECT_EQ(manager.evaluators()[15], &later);
    EXPECT_EQ(Na::Recognition_data(manager.evaluators(), {}, {}).index_of("EXTRA"), 15);
}

TEST(Evaluators_manager, primes_the_repair_length_first_then_every_slot_in_order)
{
    Fixture_network setup("evaluator_prime");
    std::vector<std::string> log;
    Na::Evaluators_manager manager;
    // Added in an order that differs from the slots, so the log below can only match if priming
    // follows the list: "RECORDS_COUNT" ahead of "LENGTH" in slot 5, then "TIME", then the
    // appended "EXTRA".
    for (const char* name : { "EXTRA", "TIME", "LENGTH", "RECORDS_COUNT" })
        manager.add(std::make_unique<Recording_observer>(name, log));
    Na::Leg_observer& length = *dynamic_cast<Recording_observer*>(manager.evaluators()[5]);
    // The manager takes ownership of the plugin, which refers to the length evaluator in slot 5.
    // That evaluator is passed as well so that it can be primed ahead of the others.
    manager.set_fix_unnamed(
        std::make_unique<Na::Fix_unnamed_plugin>(0.5, *manager.evaluators()[5], Gdb::meters_units), length);
    setup.settings.restriction_attribute_names = { "Oneway", "Blocked" };
    manager.prime(*setup.route->traversal, setup.settings, 0, 1, { 0, 1 }, false, 0.0, 0.0);
    // "LENGTH" is primed twice, first for the repair and again when its slot comes up, so an
    // evaluator used for lengths must bear a second prime for the same leg.
    EXPECT_EQ(log, (std::vector<std::string> { "LENGTH", "RECORDS_COUNT", "LENGTH", "TIME", "EXTRA" }));
    EXPECT_EQ(manager.restriction_names(), setup.settings.restriction_attribute_names);
}

TEST(Evaluators_manager, a_built_set_primes_over_a_real_leg)
{
    Fixture_network setup("evaluator_leg");
    // The fixture's traversal holds the costs of Minutes alone: here they are
    // lengths in meters.
    setup.definition.attributes.at(0).units = Gdb::meters_units;
    // The time name is still "Minutes" from the fixture, so one attribute answers for both length
    // and time in this test.
    setup.definition.directions.length_attribute_name = "Minutes";
    const auto manager = setup.build(*Na::select_builtin_style("NA Navigation"));
    setup.settings.stops = setup.route->stops;
    manager->prime(*setup.route->traversal, setup.settings, 0, 1, { 0, 1 }, false, 0.0, 0.0);
    const Na::Recognition_data data(manager->evaluators(), manager->name_fields(), {});
    std::int32_t count = 0;
    data.at(0).records_count(count);
    EXPECT_EQ(count, static_cast<std::int32_t>(setup.route->traversal->elements.size()));
    // The fixture's first signpost stands from element 2 on.
    std::int32_t sign = -2;
    // If no evaluator were called SIGN_ID, index_of would give -1 and at would throw, not read
    // outside the list.
    data.at(data.index_of("SIGN_ID")).integer_value(2, sign);
    EXPECT_EQ(sign, 1);
    EXPECT_FALSE(data.name_field_indexes().empty());
}

// Evaluators by name only, for the per-leg table.
struct Named : Na::Recognition_data::Evaluator_base
{
    using Evaluator_base::Evaluator_base;
};

// The table holds plain pointers to evaluators owned elsewhere, here on the stack, and an empty
// slot is allowed in the list.
TEST(Recognition_data, later_names_win_and_missing_fields_drop)
{
    Named count("RECORDS_COUNT", 2), name("NAME", 8), oneway("Oneway", 0), other("NAME", 8), alt("ALT_NAME2", 8);
    const Na::Recognition_data::Evaluator_list list { &count, nullptr, &name, &oneway, &other, &alt };
    const Na::Recognition_data data(list, { "NAME", "ALT_NAME", "ALT_NAME2" }, { "Blocked", "Oneway" });
    EXPECT_EQ(data.index_of("NAME"), 4);
    EXPECT_EQ(data.index_of("ALT_NAME"), -1);
    // "NAME" stands at 2 and 4 and resolves to 4, "ALT_NAME" is absent and dropped, "ALT_NAME2" is
    // at 5: three field names give two indexes.
    EXPECT_EQ(data.name_field_indexes(), (std::vector<std::int32_t> { 4, 5 }));
    // A restriction without an evaluator is not dropped like a name field: "Blocked" gives 0 and
    // "Oneway" 3, so the result has one index for each given name.
    EXPECT_EQ(data.restriction_indexes(), (std::vector<std::int32_t> { 0, 3 }));
    EXPECT_EQ(&data.at(3), &oneway);
    // An empty slot throws just like an index outside the list; 6 is one past the last entry.
    EXPECT_THROW(data.at(1), Vexa_runtimecore::Common::Out_of_range_exception);
    EXPECT_THROW(data.at(6), Vexa_runtimecore::Common::Out_of_range_exception);
    EXPECT_THROW(data.at(-1), Vexa_runtimecore::Common::Out_of_range_exception);
}

} // namespace Evaluators_manager_test
