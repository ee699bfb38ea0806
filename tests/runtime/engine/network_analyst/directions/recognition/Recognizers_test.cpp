// The stop, depart, rule-based and sequence recognizers over legs given as
// tables of element values, run as the recognition manager runs them.

#include "network_analyst/directions/recognition/Depart_recognizer.h"
#include "network_analyst/directions/recognition/Double_turn_recognizer.h"
#include "network_analyst/directions/recognition/Fork_recognizer.h"
#include "network_analyst/directions/recognition/Rule_based_recognizer.h"
#include "network_analyst/directions/recognition/Sequence_recognizer.h"
#include "network_analyst/directions/recognition/Stop_recognizer.h"
#include "network_analyst/directions/recognition/Turning_arc_recognizer.h"
#include "network_analyst/directions/recognition/UTurn_recognizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Recognizers_test {

namespace Na = Vexa_runtimecore::Network_analyst;

// An edge met at the junction after an element.
struct Branch
{
    double turn_angle = 0.0;
    std::int32_t road_group = 1;
    std::string name;
};

struct Element
{
    std::int64_t eid = 1;
    double position_difference = 1.0;
    double length = 1.0;
    double cumulative_length = 0.0;
    std::vector<std::int32_t> stops;
    std::int32_t road_group = 1;
    // Whether the fact holds for the passage into this element.
    bool fact = false;
    // 10 degrees per element index when not given.
    std::optional<double> turn_angle;
    double curve_angle = 0.0;
    double from_position = 0.0;
    std::int32_t fork_side = 1;
    std::int32_t sign_id = -1;
    // NAME and BASE_NAME.
    std::string name;
    std::vector<Branch> branches;
    double from_azimuth = 0.0;
    double to_azimuth = 0.0;
    std::int32_t from_valency = 1;
    bool oneway = false;
};

struct Leg
{
    std::vector<Element> elements;
    // By stop index: 0 first, 1 intermediate, 2 last.
    std::vector<std::int32_t> stop_types;
};

// An evaluator that answers from the leg's table by its name.
class Table_evaluator : public Na::Recognition_data::Evaluator_base
{
public:
    Table_evaluator(std::string name, const Leg& leg)
        : Evaluator_base(std::move(name), 0)
        , leg_(&leg)
    { }

    void records_count(std::int32_t& out) override { out = static_cast<std::int32_t>(leg_->elements.size()); }
    bool fact_value(std::int32_t, std::int32_t to) override { return element(to).fact; }
    void int64_value(std::int32_t i, std::int64_t& out) override { out = element(i).eid; }
    void integer_list_value(std::int32_t i, Integers& out) override
    {
        const Element& e = element(i);
        out = e.stops;
        if (name() == "ADJACENCIES") {
            out.clear();
            for (std::size_t q = 0; q < e.branches.size(); ++q)
                out.push_back(static_cast<std::int32_t>(q));
        }
    }
    void integer_value(std::int32_t i, std::int32_t& out) override
    {
        const Element& e = element(i);
        out = name() == "FORK_SIDE"   ? e.fork_side
            : name() == "SIGN_ID"     ? e.sign_id
            : name() == "FROMVALENCY" ? e.from_valency
                                      : e.road_group;
    }
    void double_value(std::int32_t i, double& out) override
    {
        const Element& e = element(i);
        const std::pair<const char*, double> values[] = { { "LENGTH", e.length },
            { "CUMULATIVE_LENGTH", e.cumulative_length }, { "POSITION_DIFFERENCE", e.position_difference },
            { "CURVE_ANGLE", e.curve_angle }, { "FROM_POSITION", e.from_position }, { "FROMAZIMUTH", e.from_azimuth },
            { "TOAZIMUTH", e.to_azimuth } };
        out = e.turn_angle.value_or(10.0 * i);
        for (const auto& [value_name, value] : values)
            if (name() == value_name)
                out = value;
    }
    void string_value(std::int32_t i, std::string& out) override { out = element(i).name; }
    void bool_value(std::int32_t i, bool& out) override { out = element(i).oneway; }
    void adjacent_double_value(std::int32_t i, std::int32_t q, double& out) override { out = branch(i, q).turn_angle; }
    void adjacent_integer_value(std::int32_t i, std::int32_t q, std::int32_t& out) override
    {
        out = branch(i, q).road_group;
    }
    void adjacent_string_value(std::int32_t i, std::int32_t q, std::string& out) override { out = branch(i, q).name; }
    void date_value(std::int32_t i, std::int64_t& out) override { out = 1000 * i; }
    void stop_integer_value(std::int32_t k, std::int32_t& out) override
    {
        out = name() == "STOP_TYPE" ? leg_->stop_types.at(static_cast<std::size_t>(k)) : 10 + k;
    }
    void stop_date_value(std::int32_t k, std::int64_t& out) override
    {
        out = 100 * k + (name() == "STOP_DEPART_TIME" ? 2 : 1);
    }

private:
    const Element& element(std::int32_t i) const
    {
        check_index(i, leg_->elements.size());
        return leg_->elements[static_cast<std::size_t>(i)];
    }

    const Branch& branch(std::int32_t i, std::int32_t q) const
    {
        const std::vector<Branch>& branches = element(i).branches;
        check_index(q, branches.size());
        return branches[static_cast<std::size_t>(q)];
    }

    const Leg* leg_;
};

// The fixed slots, then the evaluators the recognizers look up by name.
struct Table
{
    explicit Table(Leg leg_values)
        : leg(std::move(leg_values))
    {
        for (const char* name :
            { "RECORDS_COUNT", "STOPS", "STOP_NAME", "STOP_TYPE", "STOP_SIDE", "LENGTH", "TIME", "SID", "OID", "EID",
                "POSITION_DIFFERENCE", "CUMULATIVE_LENGTH", "SHAPE", "ROADGROUP", "STOP_ARRIVE_TIME",
                "STOP_DEPART_TIME", "TURNANGLE", "ETA", "Fact", "FORK_SIDE", "ADJACENCIES", "SIGN_ID", "NAME",
                "CURVE_ANGLE", "FROM_POSITION", "BASE_NAME", "FROMAZIMUTH", "TOAZIMUTH", "FROMVALENCY", "ONEWAY" }) {
            owned.push_back(std::make_unique<Table_evaluator>(name, leg));
            list.push_back(owned.back().get());
        }
    }

    // Every element in order, then finish: the items of each element.
    std::vector<Na::Recognized_items> run(Na::Maneuver_recognizer& recognizer)
    {
        Na::Recognition_data data(list, { "NAME" }, {});
        std::vector<Na::Recognized_items> found(leg.elements.size());
        if (!recognizer.prepare(data))
            return found;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(leg.elements.size()); ++i) {
            // A run's later elements answer true and append nothing.
            auto& items = found[static_cast<std::size_t>(i)];
            if (!recognizer.recognize(i, data, items)) {
                EXPECT_TRUE(items.empty()) << i;
            }
        }
        recognizer.finish();
        return found;
    }

    Leg leg;
    std::vector<std::unique_ptr<Table_evaluator>> owned;
    Na::Recognition_data::Evaluator_list list;
};

// An item as the cases spell it: where found, class, begin, end.
struct Expected
{
    std::int32_t found_at;
    std::int32_t item_class;
    double begin;
    double end;
};

double position(const Na::Route_position& p)
{
    return p.element + p.offset;
}

void expect_items(const std::vector<Na::Recognized_items>& found, const std::vector<Expected>& expected)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < found.size(); ++i)
        for (const auto& item : found[i]) {
            ASSERT_LT(n, expected.size()) << "extra item at " << i;
            EXPECT_EQ(static_cast<std::int32_t>(i), expected[n].found_at);
            EXPECT_EQ(item->item_class, expected[n].item_class) << n;
            EXPECT_DOUBLE_EQ(position(item->begin), expected[n].begin) << n;
            EXPECT_DOUBLE_EQ(position(item->end), expected[n].end) << n;
            ++n;
        }
    EXPECT_EQ(n, expected.size());
}

const Na::Recognized_item& only_item(const std::vector<Na::Recognized_items>& found)
{
    for (const auto& items : found)
        if (!items.empty())
            return *items.front();
    throw std::logic_error("no item");
}

Element edge(
    double length, double cumulative_length = 0, std::vector<std::int32_t> stops = {}, double position_difference = 1)
{
    Element element;
    element.length = length;
    element.cumulative_length = cumulative_length;
    element.stops = std::move(stops);
    element.position_difference = position_difference;
    return element;
}

TEST(Stop_recognizer, classes_offsets_and_stop_information)
{
    {
        // One element holding an intermediate stop and the route's last.
        Table table(Leg { { edge(1, 0, { 1, 2 }) }, { 0, 1, 2 } });
        Na::Stop_recognizer recognizer(7);
        const auto found = table.run(recognizer);
        expect_items(found, { { 0, 4, 0.0, 0.0 }, { 0, 5, 1.0, 1.0 } });
        const auto& depart = *found[0][0];
        const auto& end = *found[0][1];
        EXPECT_EQ(depart.get_int(16), 2);
        EXPECT_EQ(end.get_int(16), 12);
        EXPECT_EQ(depart.arrival_time, 102); // the stop's departure
        EXPECT_EQ(end.arrival_time, 201);
        EXPECT_EQ(depart.get_int(15), 1);
        EXPECT_EQ(depart.get_int(17), 11);
        EXPECT_EQ(depart.get_int(25), 8);
        EXPECT_EQ(end.get_int(4), 0);
    }
    {
        // From the route's first stop to an intermediate one.
        Table table(Leg { { edge(1, 0, { 0 }), Element {}, edge(1, 0, { 1 }) }, { 0, 1 } });
        Na::Stop_recognizer recognizer(7);
        const auto found = table.run(recognizer);
        expect_items(found, { { 0, 1, 0.0, 0.0 }, { 2, 2, 3.0, 3.0 } });
        EXPECT_EQ(found[0][0]->get_int(16), 3);
        EXPECT_EQ(found[2][0]->get_int(16), 8);
        EXPECT_EQ(found[2][0]->arrival_time, 101);
    }
}

Element junction(std::vector<std::int32_t> stops = {})
{
    Element element;
    element.eid = -1;
    element.position_difference = 0;
    element.length = 0;
    element.stops = std::move(stops);
    return element;
}

TEST(Depart_recognizer, start_continue_and_none)
{
    const struct
    {
        const char* what;
        Leg leg;
        std::vector<Expected> expected;
        std::int32_t department;
    } cases[] = {
        { "from the route's first stop", { { junction({ 0 }), Element {}, Element {} }, { 0, 2 } },
            { { 1, 8, 1.0, 1.0 } }, 1 },
        { "from a later stop, travelled already", { { junction({ 1 }), edge(1, 5), Element {} }, { 0, 1, 2 } },
            { { 1, 9, 1.0, 1.0 } }, 2 },
        { "from a later stop, nothing travelled", { { junction({ 1 }), Element {}, Element {} }, { 0, 1, 2 } },
            { { 1, 8, 1.0, 1.0 } }, 1 },
        { "two stops on an element of zero length", { { edge(0, 0, { 0, 1 }, 0) }, { 0, 2 } }, {}, 0 },
        { "edge after edge", { { edge(1, 0, { 0 }), Element {} }, { 0, 2 } }, { { 0, 8, 0.0, 0.0 } }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table table(c.leg);
        Na::Depart_recognizer recognizer(3, "", 0.0);
        const auto found = table.run(recognizer);
        expect_items(found, c.expected);
        if (c.expected.empty())
            continue;
        const auto& item = only_item(found);
        EXPECT_EQ(item.get_int(26), c.department);
        EXPECT_EQ(item.maneuver_type, 2);
        EXPECT_EQ(item.get_int(4), c.expected[0].found_at);
        EXPECT_DOUBLE_EQ(item.turn_angle, 10.0 * c.expected[0].found_at);
        EXPECT_EQ(item.arrival_time, 1000 * c.expected[0].found_at);
        EXPECT_EQ(item.get_int(25), 1);
    }
}

TEST(Depart_recognizer, toward_within_the_threshold_only)
{
    constexpr double mile = 1609.344;
    const struct
    {
        std::int32_t connection;
        double threshold;
        bool toward;
    } cases[] = {
        { 2, mile, true }, // 1000 m up to the passage into 2
        { 3, mile, false }, // 2000 m
        { 3, 2000.0, true }, // exactly the threshold
        { 4, 1e300, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connection);
        Leg leg { { junction({ 0 }) }, { 0, 2 } };
        for (int e = 1; e < 6; ++e) {
            leg.elements.push_back(edge(1000.0));
            leg.elements.back().fact = e == c.connection;
        }
        Table table(leg);
        Na::Depart_recognizer recognizer(3, "Fact", c.threshold);
        const auto found = table.run(recognizer);
        const auto& item = only_item(found);
        EXPECT_EQ(item.get_int(2), c.toward ? std::optional<std::int32_t>(c.connection) : std::nullopt);
    }
}

TEST(Rule_based_recognizer, passages_after_edges_where_the_rule_holds)
{
    Leg leg { { Element {}, Element {}, edge(1, 0, {}, 0), Element {}, junction(), Element {}, Element {} }, {} };
    for (auto& element : leg.elements)
        element.fact = true;
    leg.elements[6].fact = false;
    Table table(leg);
    Na::Rule_based_recognizer recognizer(5, table.list, 10, "@Fact");
    ASSERT_TRUE(recognizer.has_rule());
    const auto found = table.run(recognizer);
    // Never at 0, not after the zero-length 2 nor the junction 4, and 6
    // where the rule fails.
    expect_items(found, { { 1, 10, 1.0, 1.0 }, { 2, 10, 2.0, 2.0 }, { 4, 10, 4.0, 4.0 } });
    EXPECT_EQ(found[4][0]->get_int(2), 4);
    EXPECT_EQ(found[4][0]->get_int(4), 4);
    EXPECT_EQ(found[4][0]->get_int(25), 6);

    Na::Rule_based_recognizer without(5, table.list, 11, "@Missing");
    EXPECT_FALSE(without.has_rule());
    expect_items(table.run(without), {});
}

Element of_class(std::int32_t road_class, std::int64_t eid = 1)
{
    Element element;
    element.eid = eid;
    element.position_difference = eid < 0 ? 0 : 1;
    element.road_group = road_class;
    return element;
}

TEST(Sequence_recognizer, runs_of_one_road_class)
{
    const struct
    {
        const char* what;
        std::vector<Element> elements;
        std::vector<Expected> expected;
        std::vector<std::int32_t> ends;
        std::vector<std::int32_t> roads;
    } cases[] = {
        { "three ramps", { of_class(1), of_class(3), of_class(3), of_class(3), of_class(1) }, { { 1, 10, 1.0, 4.0 } },
            { 3 }, { 4 } },
        { "to the leg's end", { of_class(1), of_class(3), of_class(3) }, { { 1, 10, 1.0, 3.0 } }, { 2 }, { 2 } },
        { "a junction of the class extends", { of_class(3), of_class(3, -1), of_class(3) }, { { 0, 10, 0.0, 3.0 } },
            { 2 }, { 2 } },
        { "a junction of another class closes", { of_class(3), of_class(1, -1), of_class(3) },
            { { 0, 10, 0.0, 1.0 }, { 2, 10, 2.0, 3.0 } }, { 0, 2 }, { 1, 2 } },
        { "no edge opens no run", { of_class(3, -1), of_class(1) }, {}, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table table(Leg { c.elements, {} });
        Na::Sequence_recognizer recognizer(9, Na::Road_class::vexaRCRamp);
        const auto found = table.run(recognizer);
        expect_items(found, c.expected);
        std::size_t n = 0;
        for (const auto& items : found)
            for (const auto& item : items) {
                EXPECT_EQ(item->get_int(3), c.ends.at(n));
                EXPECT_EQ(item->get_int(4), c.roads.at(n));
                EXPECT_EQ(item->get_int(25), 7);
                ++n;
            }
    }
}

// Element 0 leads into junction 1, where the route turns by the angle
// given onto element 1 and the branches leave.
Leg fork(double route_angle, std::vector<Branch> branches, std::int32_t road_class = 1, std::int32_t sign = -1)
{
    Element before;
    before.road_group = road_class;
    before.branches = std::move(branches);
    Element after;
    after.fact = true;
    after.turn_angle = route_angle;
    after.road_group = road_class;
    after.sign_id = sign;
    after.name = "I-5";
    return Leg { { before, after }, {} };
}

TEST(Fork_recognizer, candidates_and_branches)
{
    const Branch left { -20, 1, "" };
    const Branch right { 20, 1, "" };
    const Branch highway_left { -20, 2, "I-5" };
    const Branch highway_right { 20, 2, "I-5" };
    const struct
    {
        const char* what;
        Leg leg;
        bool fork;
    } cases[] = {
        { "two branches", fork(10, { left, right }), true },
        { "route angle exactly 60", fork(60, { { 40, 1, "" }, { 70, 1, "" } }), true },
        { "route angle exactly -60", fork(-60, { { -40, 1, "" }, { -70, 1, "" } }), true },
        { "route angle 60.5", fork(60.5, { { 40, 1, "" }, { 70, 1, "" } }), false },
        { "a branch 45 off is out", fork(0, { { -45, 1, "" }, { 20, 1, "" } }), false },
        { "a branch just inside 45", fork(0, { { -44.9, 1, "" }, { 20, 1, "" } }), true },
        { "equal branch angles count once", fork(0, { right, right }), false },
        { "another road class", fork(0, { { -20, 3, "" }, right }), false },
        { "same-name highways without signpost", fork(0, { highway_left, highway_right }, 2), false },
        { "same-name highways with signpost 0", fork(0, { highway_left, highway_right }, 2, 0), true },
        { "one highway of another name", fork(0, { highway_left, { 20, 2, "I-405" } }, 2), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table table(c.leg);
        Na::Fork_recognizer recognizer(4, "Fact");
        const auto found = table.run(recognizer);
        expect_items(found, c.fork ? std::vector<Expected> { { 1, 10, 1.0, 1.0 } } : std::vector<Expected> {});
        if (c.fork) {
            EXPECT_EQ(found[1][0]->get_int(0), 1);
            EXPECT_EQ(found[1][0]->get_int(4), 1);
            EXPECT_EQ(found[1][0]->get_int(25), 2);
        }
    }
    Leg no_side = fork(0, { left, right });
    no_side.elements[1].fork_side = 4;
    Table table(no_side);
    Na::Fork_recognizer recognizer(4, "Fact");
    expect_items(table.run(recognizer), {});
}

TEST(Double_turn_recognizer, length_threshold_and_types)
{
    constexpr double threshold = 0.04 * 1609.344;
    const struct
    {
        double middle_length;
        double first;
        double second;
        std::int32_t type;
    } cases[] = {
        { threshold, -90, -90, 26 },
        { threshold, -90, 90, 23 },
        { 10, 90, -90, 24 },
        { 10, 90, 90, 25 },
        { 10, 270, 90, 23 }, // 270 is a left turn of -90
        { 10, 0, 90, 0 },
        { threshold * (1 + 1e-12), -90, -90, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.middle_length);
        Leg leg { { Element {}, Element {}, Element {} }, {} };
        leg.elements[1].length = c.middle_length;
        leg.elements[1].turn_angle = c.first;
        leg.elements[2].turn_angle = c.second;
        leg.elements[1].fact = leg.elements[2].fact = true;
        Table table(leg);
        Na::Double_turn_recognizer recognizer(6, table.list, "@Fact", threshold, "ComplexTurn");
        const auto found = table.run(recognizer);
        if (c.type < 0) {
            expect_items(found, {});
            continue;
        }
        expect_items(found, { { 1, 10, 1.0, 2.0 } });
        const auto& item = *found[1][0];
        EXPECT_EQ(item.maneuver_type, c.type);
        EXPECT_EQ(item.get_double(20), c.second);
        EXPECT_EQ(item.get_int(2), 1);
        EXPECT_EQ(item.get_int(6), 2);
        EXPECT_EQ(item.get_int(4), 2);
        EXPECT_EQ(item.get_int(25), 3);
    }
    Table table(Leg { { Element {}, Element {}, Element {} }, {} });
    Na::Double_turn_recognizer without(6, table.list, "@Missing", threshold, "");
    EXPECT_FALSE(without.has_rule());
    expect_items(table.run(without), {});
}

TEST(Turning_arc_recognizer, only_where_the_arc_begins)
{
    Leg leg { { Element {}, Element {}, Element {}, Element {} }, {} };
    for (std::size_t e : { 1, 2, 3 }) {
        leg.elements[e].road_group = 11;
        leg.elements[e].curve_angle = 45;
    }
    leg.elements[2].from_position = 0.25; // within the arc
    Table table(leg);
    Na::Turning_arc_recognizer recognizer(8);
    const auto found = table.run(recognizer);
    expect_items(found, { { 1, 10, 1.0, 2.0 }, { 3, 10, 3.0, 3.0 } });
    EXPECT_EQ(found[1][0]->turn_angle, 45);
    EXPECT_EQ(found[1][0]->get_int(9), 1);
    EXPECT_EQ(found[1][0]->get_int(10), 2);
    EXPECT_EQ(found[1][0]->get_int(4), 2);
    EXPECT_EQ(found[1][0]->get_int(25), 14);
    // At the leg's last element it leads nowhere further.
    EXPECT_EQ(found[3][0]->get_int(10), std::nullopt);
    EXPECT_EQ(found[3][0]->get_int(4), 3);
}

Element named(const std::string& name, std::int32_t road_class = 1)
{
    Element element;
    element.name = name;
    element.road_group = road_class;
    element.turn_angle = 0.0;
    return element;
}

std::vector<Expected> uturns(const Leg& leg)
{
    Table table(leg);
    Na::UTurn_recognizer recognizer(11, 100.0, "Fact", 200.0);
    const auto found = table.run(recognizer);
    std::vector<Expected> items;
    for (const auto& element_items : found)
        for (const auto& item : element_items) {
            EXPECT_EQ(item->maneuver_type, 9);
            EXPECT_EQ(item->get_int(2), item->begin.element);
            EXPECT_EQ(item->get_int(25), 9);
            items.push_back(
                { item->begin.element, item->get_int(4).value_or(-1), position(item->begin), position(item->end) });
        }
    return items;
}

// The cases' class column holds the target element.
void expect_uturns(const Leg& leg, const std::vector<Expected>& expected)
{
    const std::vector<Expected> found = uturns(leg);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t n = 0; n < found.size(); ++n) {
        EXPECT_EQ(found[n].found_at, expected[n].found_at) << n;
        EXPECT_EQ(found[n].item_class, expected[n].item_class) << n;
        EXPECT_DOUBLE_EQ(found[n].begin, expected[n].begin) << n;
        EXPECT_DOUBLE_EQ(found[n].end, expected[n].end) << n;
    }
}

TEST(UTurn_recognizer, direct_reversal_within_five_degrees)
{
    const struct
    {
        double heading;
        const char* second_name;
        bool uturn;
    } cases[] = {
        { 186, "Main", true }, // 176 apart
        { 194, "Main", true }, // 184
        { 195, "Main", false }, // 185
        { 186, "Oak", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        Leg leg { { named("Main"), named(c.second_name) }, {} };
        leg.elements[0].to_azimuth = 10;
        leg.elements[1].from_azimuth = c.heading;
        expect_uturns(leg, c.uturn ? std::vector<Expected> { { 1, 1, 1.0, 1.0 } } : std::vector<Expected> {});
    }
}

// Main, then a connection 4 .. 6 turning by 90 twice, back onto Main at 7.
Leg connection_leg()
{
    Leg leg { { named("Main"), named("Main"), named("Main"), named("Main"), named("Link"), named("Link"), named("Link"),
                  named("Main"), named("Main") },
        {} };
    leg.elements[3].oneway = true;
    leg.elements[4].from_valency = 2;
    leg.elements[4].turn_angle = 90;
    leg.elements[5].turn_angle = 90;
    return leg;
}

TEST(UTurn_recognizer, through_a_connection_and_the_span_it_blocks)
{
    Leg leg = connection_leg();
    // Reversals that would be U-turns of their own at 5, 6 and 8.
    for (std::size_t e : { 5, 6, 8 })
        leg.elements[e].from_azimuth = 180;
    expect_uturns(leg, { { 4, 7, 4.0, 7.0 }, { 8, 8, 8.0, 8.0 } });

    Leg single_turn = connection_leg();
    single_turn.elements[5].turn_angle = 180;
    single_turn.elements[4].turn_angle = 5;
    expect_uturns(single_turn, {});

    Leg too_long = connection_leg();
    too_long.elements[5].length = 99.5; // 101.5 travelled by element 7
    expect_uturns(too_long, {});

    Leg two_way = connection_leg();
    two_way.elements[3].oneway = false;
    expect_uturns(two_way, {});
}

// Main, a ramp run 1 .. 2 turning by 180 in all, Main again at 3.
Leg ramp_leg(const std::string& before, const std::string& after, std::int32_t after_class)
{
    Leg leg { { named(before), named("Ramp", 3), named("Ramp", 3), named(after, after_class), named(after) }, {} };
    leg.elements[1].fact = true;
    leg.elements[3].fact = true;
    leg.elements[1].turn_angle = 90;
    leg.elements[2].turn_angle = 90;
    return leg;
}

TEST(UTurn_recognizer, through_a_ramp_between_roads_of_one_class)
{
    expect_uturns(ramp_leg("Main", "Main", 1), { { 1, 3, 1.0, 3.0 } });
    expect_uturns(ramp_leg("", "Main", 1), {});
    expect_uturns(ramp_leg("Main", "Main", 2), {});
    expect_uturns(ramp_leg("", "", 1), {});
}

TEST(UTurn_recognizer, onto_the_opposite_carriageway)
{
    Leg leg { { named("Main"), named("Main"), named("Main") }, {} };
    leg.elements[0].from_azimuth = 0;
    leg.elements[1].to_azimuth = 180;
    leg.elements[1].from_azimuth = 90; // no direct reversal at 1 nor at 2
    leg.elements[2].from_azimuth = 180;
    leg.elements[1].from_valency = 2;
    leg.elements[1].turn_angle = 90;
    leg.elements[1].oneway = true;
    expect_uturns(leg, { { 1, 1, 1.0, 1.0 } });
    leg.elements[1].turn_angle = 40;
    expect_uturns(leg, {});
}

} // namespace Recognizers_test
