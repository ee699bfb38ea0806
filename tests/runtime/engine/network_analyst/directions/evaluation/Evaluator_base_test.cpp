// The defaults of the read interface: every operation fails unless answered,
// and the junction before an element is the junction after the one before.

#include "network_analyst/directions/evaluation/Evaluator_observer.h"

#include "common/errors/Common_exceptions.h"

#include "network_analyst/support/expect_runtime_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Evaluator_base_test {

namespace Common = Vexa_runtimecore::Common;
namespace Na = Vexa_runtimecore::Network_analyst;
using Evaluator = Na::Recognition_data::Evaluator_base;

// Both kinds of failure checked below, an operation nobody overrides and a junction before the
// first element, are expected to carry this same text.
const std::string not_implemented = "The evaluation method is not implemented.";

// Answers every junction-after operation with values made from the element
// index, and stops from a list of names.
class Junction_evaluator : public Na::Evaluator_observer
{
public:
    // The two constructor arguments come back through name() and value_type(), as the first test
    // shows with "ANY" and 0.
    Junction_evaluator()
        : Evaluator_observer("JUNCTION", 6)
    { }

    // The answers depend on i, so a read forwarded with the wrong index gives a visibly different
    // value; element 4 answers { "after", "4" }.
    void string_list_after(std::int32_t i, Texts& out) override { out = { "after", std::to_string(i) }; }
    void integer_list_after(std::int32_t i, Integers& out) override { out = { i, i }; }
    void string_after(std::int32_t i, std::string& out) override { out = "after " + std::to_string(i); }
    // The half keeps the answer apart from the bare index: element 2 gives 2.5.
    void double_after(std::int32_t i, double& out) override { out = 0.5 + i; }
    void integer_after(std::int32_t i, std::int32_t& out) override { out = 10 * i; }

    void stop_string_value(std::int32_t k, std::string& out) override
    {
        // The check has to come before the cast: -1 turned into std::size_t is a huge index, and
        // operator[] does not test its range.
        check_index(k, stops.size());
        out = stops[static_cast<std::size_t>(k)];
    }

    // With one name in the list, 0 is the sole valid stop index.
    std::vector<std::string> stops { "Depot" };
};

// Walks a table of calls on an evaluator that overrides nothing, so each call ends in the default
// of the base.
TEST(Evaluator_base, every_unanswered_operation_fails)
{
    // The observer is used as it is, without a derived class, so no override can answer.
    Na::Evaluator_observer evaluator("ANY", 0);
    // The calls go through the base type, the interface that the defaults belong to.
    Evaluator& e = evaluator;
    // These outputs are shared by the operations below; the test looks at the exception and not at
    // what is left in them.
    Evaluator::Geometry_handle geometry;
    Evaluator::Texts texts;
    Evaluator::Integers integers;
    bool flag = false;
    std::int64_t wide = 0;
    std::string text;
    double real = 0;
    std::int32_t integer = 0;
    // The lambdas capture the locals by reference and run within this test. The before operations
    // take index 1, not 0, so that they get past the first-element case and end in the unanswered
    // after operation of element 0.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        { "records_count", [&] { e.records_count(integer); } },
        { "fact_value", [&] { e.fact_value(0, 1); } },
        { "geometry_value", [&] { e.geometry_value(0, geometry); } },
        { "string_list_value", [&] { e.string_list_value(0, texts); } },
        { "integer_list_value", [&] { e.integer_list_value(0, integers); } },
        { "bool_value", [&] { e.bool_value(0, flag); } },
        { "int64_value", [&] { e.int64_value(0, wide); } },
        { "date_value", [&] { e.date_value(0, wide); } },
        { "string_value", [&] { e.string_value(0, text); } },
        { "double_value", [&] { e.double_value(0, real); } },
        { "integer_value", [&] { e.integer_value(0, integer); } },
        { "adjacent_geometry_value", [&] { e.adjacent_geometry_value(0, 0, geometry); } },
        { "adjacent_string_list_value", [&] { e.adjacent_string_list_value(0, 0, texts); } },
        { "adjacent_bool_value", [&] { e.adjacent_bool_value(0, 0, flag); } },
        { "adjacent_string_value", [&] { e.adjacent_string_value(0, 0, text); } },
        { "adjacent_double_value", [&] { e.adjacent_double_value(0, 0, real); } },
        { "adjacent_int64_value", [&] { e.adjacent_int64_value(0, 0, wide); } },
        { "adjacent_integer_value", [&] { e.adjacent_integer_value(0, 0, integer); } },
        { "string_list_before", [&] { e.string_list_before(1, texts); } },
        { "integer_list_before", [&] { e.integer_list_before(1, integers); } },
        { "string_before", [&] { e.string_before(1, text); } },
        { "double_before", [&] { e.double_before(1, real); } },
        { "integer_before", [&] { e.integer_before(1, integer); } },
        { "string_list_after", [&] { e.string_list_after(0, texts); } },
        { "integer_list_after", [&] { e.integer_list_after(0, integers); } },
        { "string_after", [&] { e.string_after(0, text); } },
        { "double_after", [&] { e.double_after(0, real); } },
        { "integer_after", [&] { e.integer_after(0, integer); } },
        { "stop_string_list_value", [&] { e.stop_string_list_value(0, texts); } },
        { "stop_integer_list_value", [&] { e.stop_integer_list_value(0, integers); } },
        { "stop_int64_value", [&] { e.stop_int64_value(0, wide); } },
        { "stop_string_value", [&] { e.stop_string_value(0, text); } },
        { "stop_date_value", [&] { e.stop_date_value(0, wide); } },
        { "stop_double_value", [&] { e.stop_double_value(0, real); } },
        { "stop_integer_value", [&] { e.stop_integer_value(0, integer); } },
    };
    // The count is tied to the table: whoever adds or removes an operation has to change both.
    EXPECT_EQ(operations.size(), 35u);
    for (const auto& [name, operation] : operations) {
        // The failing check sits inside a shared helper, so the trace is what tells which
        // operation did not fail as expected.
        SCOPED_TRACE(name);
        expect_runtime_error(not_implemented, operation);
    }
    // Name and type are answered from the constructor arguments and do not fail like the rest.
    EXPECT_EQ(e.name(), "ANY");
    EXPECT_EQ(e.value_type(), 0);
}

// Overrides only the after operations and reads through the before ones, so each answer shows
// which element index was forwarded.
TEST(Evaluator_base, junction_before_is_the_junction_after_the_previous_element)
{
    Junction_evaluator evaluator;
    Evaluator& e = evaluator;
    double real = 0;
    // Element 3 asks for the junction after element 2: 0.5 + 2 = 2.5.
    e.double_before(3, real);
    EXPECT_EQ(real, 2.5);
    std::int32_t integer = 0;
    e.integer_before(1, integer);
    EXPECT_EQ(integer, 0);
    std::string text;
    e.string_before(2, text);
    EXPECT_EQ(text, "after 1");
    Evaluator::Texts texts;
    // Index 5 forwards to 4, which arrives as the text "4" in the second place.
    e.string_list_before(5, texts);
    EXPECT_EQ(texts, (Evaluator::Texts { "after", "4" }));
    Evaluator::Integers integers;
    e.integer_list_before(7, integers);
    EXPECT_EQ(integers, (Evaluator::Integers { 6, 6 }));

    // There is no junction before the first element.
    expect_runtime_error(not_implemented, [&] { e.double_before(0, real); });
    // Forwarding 0 as -1 would be answered by this class, here with 10 * -1 = -10, so the failure
    // shows that index 0 is turned away before the after operation is reached.
    expect_runtime_error(not_implemented, [&] { e.integer_before(0, integer); });
    expect_runtime_error(not_implemented, [&] { e.string_before(0, text); });
    expect_runtime_error(not_implemented, [&] { e.string_list_before(0, texts); });
    expect_runtime_error(not_implemented, [&] { e.integer_list_before(0, integers); });
}

TEST(Evaluator_base, an_index_outside_the_list_is_out_of_range)
{
    // Called on the derived type, whose stop_string_value relies on the check_index it inherits.
    Junction_evaluator evaluator;
    std::string name;
    evaluator.stop_string_value(0, name);
    EXPECT_EQ(name, "Depot");
    // One is the size of the list and so the first index past its end; -1 lies below its start.
    for (const std::int32_t k : { 1, -1 }) {
        try {
            evaluator.stop_string_value(k, name);
            // ADD_FAILURE records the miss and lets the loop go on, so the other index is still
            // tried.
            ADD_FAILURE() << "stop " << k << " read";
        } catch (const Common::Out_of_range_exception& e) {
            EXPECT_EQ(e.code(), 5);
        }
    }
    // The check throws before the assignment, so the name from the good read is still there.
    EXPECT_EQ(name, "Depot");
}

} // namespace Evaluator_base_test
