/*
 * Answers a recognizer's questions about a leg from plain structs, so that a test spells out only
 * the values it cares about. A Table owns a Leg and a Table_evaluator for each name, and every
 * evaluator points into that Leg and chooses the field to answer with by its own name. Table::run
 * takes a recognizer through prepare, recognize for the elements in order, and finish, and gives
 * one list of items per element. expect_items and only_item read those lists, and the builders at
 * the end make the usual kinds of element.
 */
#pragma once

// Legs given as tables of element values, the evaluators that answer from
// them by name, and a run of one recognizer over a leg as the recognition
// manager runs it.

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace leg_table {

namespace Na = Vexa_runtimecore::Network_analyst;

// An edge met at the junction after an element.
struct Branch
{
    double turn_angle = 0.0;
    std::int32_t road_group = 1;
    std::string name;
};

// The defaults describe a plain edge of length 1. A negative eid makes a junction, which should
// also have a position difference of 0, as junction() sets it.
struct Element
{
    std::int64_t eid = 1;
    // Independent of the length: a test can give an edge a length and still let it take up no
    // position.
    double position_difference = 1.0;
    double length = 1.0;
    // Not summed from the lengths; a test that needs distance already travelled sets it.
    double cumulative_length = 0.0;
    // Indices into the leg's stop_types, not ids.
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
    double delta_z = 0.0;
    std::int32_t utc_shift = 0;
    // RESTRICTIONS of the element, of the junction after it, of its turn.
    std::vector<std::string> restrictions;
    std::vector<std::string> junction_restrictions;
    std::vector<std::string> turn_restrictions;
    // The doors before and after the element (NAME) and its building.
    std::string door_before;
    std::string door_after;
    std::string building;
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
    // Keeps the address of the leg, so the leg must outlive the evaluator and stay where it is.
    Table_evaluator(std::string name, const Leg& leg)
        : Evaluator_base(std::move(name), 0)
        , leg_(&leg)
    { }

    void records_count(std::int32_t& out) override { out = static_cast<std::int32_t>(leg_->elements.size()); }
    // Only the element entered decides; where the passage comes from is ignored.
    bool fact_value(std::int32_t, std::int32_t to) override { return element(to).fact; }
    void int64_value(std::int32_t i, std::int64_t& out) override { out = element(i).eid; }
    void integer_list_value(std::int32_t i, Integers& out) override
    {
        const Element& e = element(i);
        out = e.stops;
        // The adjacencies are the indices of the branches, 0, 1, 2 for three of them. A recognizer
        // hands them back as q to the adjacent_ methods, which look the branch up by that index.
        // Under any other name the answer is the list of stops.
        if (name() == "ADJACENCIES") {
            out.clear();
            for (std::size_t q = 0; q < e.branches.size(); ++q)
                out.push_back(static_cast<std::int32_t>(q));
        }
    }
    void integer_value(std::int32_t i, std::int32_t& out) override
    {
        const Element& e = element(i);
        // A name not listed here answers with the road group, so an evaluator for another integer
        // needs its own line.
        out = name() == "FORK_SIDE"   ? e.fork_side
            : name() == "SIGN_ID"     ? e.sign_id
            : name() == "FROMVALENCY" ? e.from_valency
            : name() == "UTC_SHIFT"   ? e.utc_shift
                                      : e.road_group;
    }
    void double_value(std::int32_t i, double& out) override
    {
        const Element& e = element(i);
        const std::pair<const char*, double> values[] = { { "LENGTH", e.length },
            { "CUMULATIVE_LENGTH", e.cumulative_length }, { "POSITION_DIFFERENCE", e.position_difference },
            { "CURVE_ANGLE", e.curve_angle }, { "FROM_POSITION", e.from_position }, { "FROMAZIMUTH", e.from_azimuth },
            { "TOAZIMUTH", e.to_azimuth }, { "DELTA_Z", e.delta_z } };
        // The turn angle is the answer unless the name matches one of the values above. When the
        // element sets none, element 3 gives 30 degrees, so a test can tell from the angle which
        // element was read.
        out = e.turn_angle.value_or(10.0 * i);
        for (const auto& [value_name, value] : values)
            if (name() == value_name)
                out = value;
    }
    void string_value(std::int32_t i, std::string& out) override
    {
        // NAME and BASE_NAME both come from the element's name; only the building has a field of
        // its own.
        out = name() == "Building" ? element(i).building : element(i).name;
    }
    void string_list_value(std::int32_t i, Texts& out) override { out = element(i).restrictions; }
    void string_list_after(std::int32_t i, Texts& out) override { out = element(i).junction_restrictions; }
    void stop_string_list_value(std::int32_t i, Texts& out) override { out = element(i).turn_restrictions; }
    void string_before(std::int32_t i, std::string& out) override { out = element(i).door_before; }
    void string_after(std::int32_t i, std::string& out) override { out = element(i).door_after; }
    void bool_value(std::int32_t i, bool& out) override { out = element(i).oneway; }
    void adjacent_double_value(std::int32_t i, std::int32_t q, double& out) override { out = branch(i, q).turn_angle; }
    void adjacent_integer_value(std::int32_t i, std::int32_t q, std::int32_t& out) override
    {
        out = branch(i, q).road_group;
    }
    void adjacent_string_value(std::int32_t i, std::int32_t q, std::string& out) override { out = branch(i, q).name; }
    // Grows with the element, 2000 for element 2, so a time shows which element it was read from.
    void date_value(std::int32_t i, std::int64_t& out) override { out = 1000 * i; }
    void stop_integer_value(std::int32_t k, std::int32_t& out) override
    {
        // Stop integers other than the type are made up from the stop index, 11 for stop 1. A leg
        // that leaves out stop_types makes at() throw once a type is asked for.
        out = name() == "STOP_TYPE" ? leg_->stop_types.at(static_cast<std::size_t>(k)) : 10 + k;
    }
    void stop_date_value(std::int32_t k, std::int64_t& out) override
    {
        // Stop 1 arrives at 101 and departs at 102, so a test sees both which stop and which of
        // its two times was taken.
        out = 100 * k + (name() == "STOP_DEPART_TIME" ? 2 : 1);
    }

private:
    const Element& element(std::int32_t i) const
    {
        // Checked while the index is still signed; the cast would turn a negative one into a huge
        // position.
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

// The fixed slots, then the evaluators the recognizers look up by name,
// less those named absent (which must not be fixed slots).
struct Table
{
    explicit Table(Leg leg_values, const std::vector<std::string>& absent = {})
        : leg(std::move(leg_values))
    {
        // The order matters: leaving a name out moves the later ones up a place in the list, which
        // fixed slots would not survive.
        for (const char* name : { "RECORDS_COUNT", "STOPS", "STOP_NAME", "STOP_TYPE", "STOP_SIDE", "LENGTH", "TIME",
                 "SID", "OID", "EID", "POSITION_DIFFERENCE", "CUMULATIVE_LENGTH", "SHAPE", "ROADGROUP",
                 "STOP_ARRIVE_TIME", "STOP_DEPART_TIME", "TURNANGLE", "ETA", "Fact", "FORK_SIDE", "ADJACENCIES",
                 "SIGN_ID", "NAME", "CURVE_ANGLE", "FROM_POSITION", "BASE_NAME", "FROMAZIMUTH", "TOAZIMUTH",
                 "FROMVALENCY", "ONEWAY", "DELTA_Z", "UTC_SHIFT", "RESTRICTIONS", "Building" }) {
            if (std::find(absent.begin(), absent.end(), name) != absent.end())
                continue;
            // Each evaluator is allocated on its own, so the raw pointers in the list stay valid
            // while the vector of owners grows.
            owned.push_back(std::make_unique<Table_evaluator>(name, leg));
            list.push_back(owned.back().get());
        }
    }

    // Every element in order, then finish: the items of each element.
    std::vector<Na::Recognized_items> run(Na::Maneuver_recognizer& recognizer)
    {
        Na::Recognition_data data(list, { "NAME" }, {});
        std::vector<Na::Recognized_items> found(leg.elements.size());
        // A recognizer that declines still gives one empty list per element, and neither recognize
        // nor finish is called.
        if (!recognizer.prepare(data))
            return found;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(leg.elements.size()); ++i) {
            // A run's later elements answer true and append nothing.
            auto& items = found[static_cast<std::size_t>(i)];
            // A false answer must mean that nothing was appended for this element.
            if (!recognizer.recognize(i, data, items)) {
                EXPECT_TRUE(items.empty()) << i;
            }
        }
        recognizer.finish();
        return found;
    }

    // Declared before the evaluators that point to it, so it is destroyed after them. Moving a
    // Table would leave them pointing at the old leg.
    Leg leg;
    std::vector<std::unique_ptr<Table_evaluator>> owned;
    Na::Recognition_data::Evaluator_list list;
};

// An item as the cases spell it: where found, class, begin, end.
struct Expected
{
    // The cases list items by element, then by their place in that element's list; expect_items
    // compares them in this order.
    std::int32_t found_at;
    std::int32_t item_class;
    double begin;
    double end;
};

inline double position(const Na::Route_position& p)
{
    // Element 3 with offset 1.0 and element 4 with offset 0.0 both read 4.0. A test that has to
    // tell them apart compares the two fields instead.
    return p.element + p.offset;
}

inline void expect_items(const std::vector<Na::Recognized_items>& found, const std::vector<Expected>& expected)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < found.size(); ++i)
        for (const auto& item : found[i]) {
            // Stops this helper before expected is read past its end; the caller goes on.
            ASSERT_LT(n, expected.size()) << "extra item at " << i;
            EXPECT_EQ(static_cast<std::int32_t>(i), expected[n].found_at);
            EXPECT_EQ(item->item_class, expected[n].item_class) << n;
            EXPECT_DOUBLE_EQ(position(item->begin), expected[n].begin) << n;
            EXPECT_DOUBLE_EQ(position(item->end), expected[n].end) << n;
            ++n;
        }
    // Catches missing items, which the loop alone would not notice.
    EXPECT_EQ(n, expected.size());
}

inline const Na::Recognized_item& only_item(const std::vector<Na::Recognized_items>& found)
{
    // Gives the first item found without checking that it is the only one. The reference points
    // into found, which must be kept alive while it is used.
    for (const auto& items : found)
        if (!items.empty())
            return *items.front();
    throw std::logic_error("no item");
}

inline Element edge(
    double length, double cumulative_length = 0, std::vector<std::int32_t> stops = {}, double position_difference = 1)
{
    Element element;
    element.length = length;
    element.cumulative_length = cumulative_length;
    element.stops = std::move(stops);
    element.position_difference = position_difference;
    return element;
}

inline Element junction(std::vector<std::int32_t> stops = {})
{
    Element element;
    // The negative id and the zero position difference go together, so that a recognizer sees a
    // point on the route and not a short edge.
    element.eid = -1;
    element.position_difference = 0;
    element.length = 0;
    element.stops = std::move(stops);
    return element;
}

inline Element named(const std::string& name, std::int32_t road_class = 1)
{
    Element element;
    element.name = name;
    element.road_group = road_class;
    // Set explicitly, because the default of 10 degrees per index would make turns along a road
    // meant to run straight.
    element.turn_angle = 0.0;
    return element;
}

} // namespace leg_table
