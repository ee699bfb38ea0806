#pragma once

// What the generator and token tests share: an item and a leg's evaluator
// table to make token contexts over, and tokens with set texts.

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/evaluation/Recognized_item.h"
#include "network_analyst/directions/text/Token_context.h"
#include "network_analyst/directions/text/Token_generator.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace text_fixture {

namespace Na = Vexa_runtimecore::Network_analyst;

// A token that gives a set text and counts how often it is asked.
template <typename Policy>
class Set_token final : public Na::Token_generator<Policy>
{
public:
    explicit Set_token(std::string text)
        : text_(std::move(text))
    { }
    std::string text(Na::Token_context&) override
    {
        ++calls;
        return text_;
    }
    int calls = 0;

private:
    std::string text_;
};

// An evaluator with the values the test sets; an operation whose values
// are left empty fails as the interface's default does.
class Values final : public Na::Recognition_data::Evaluator_base
{
public:
    explicit Values(std::string name)
        : Evaluator_base(std::move(name), 0)
    { }

    void records_count(std::int32_t& out) override { out = count; }
    void double_value(std::int32_t i, double& out) override
    {
        ++reads;
        if (doubles.empty())
            return Evaluator_base::double_value(i, out);
        check_index(i, doubles.size());
        out = doubles[static_cast<std::size_t>(i)];
    }
    void integer_value(std::int32_t i, std::int32_t& out) override
    {
        if (integers.empty())
            return Evaluator_base::integer_value(i, out);
        check_index(i, integers.size());
        out = integers[static_cast<std::size_t>(i)];
    }
    void string_value(std::int32_t i, std::string& out) override
    {
        if (texts.empty())
            return Evaluator_base::string_value(i, out);
        check_index(i, texts.size());
        out = texts[static_cast<std::size_t>(i)];
    }
    void integer_list_value(std::int32_t i, Integers& out) override
    {
        if (lists.empty())
            return Evaluator_base::integer_list_value(i, out);
        check_index(i, lists.size());
        out = lists[static_cast<std::size_t>(i)];
    }
    void stop_double_value(std::int32_t k, double& out) override
    {
        if (stop_doubles.empty())
            return Evaluator_base::stop_double_value(k, out);
        check_index(k, stop_doubles.size());
        out = stop_doubles[static_cast<std::size_t>(k)];
    }

    std::int32_t count = 0;
    std::vector<double> doubles;
    std::vector<std::int32_t> integers;
    std::vector<std::string> texts;
    std::vector<Integers> lists;
    std::vector<double> stop_doubles;
    int reads = 0;
};

// The evaluator at slot of the list (which grows with empty slots to reach
// it), or appended when slot is -1.
inline void place_evaluator(
    Na::Recognition_data::Evaluator_list& list, Na::Recognition_data::Evaluator_base* evaluator, std::int32_t slot)
{
    if (slot < 0) {
        list.push_back(evaluator);
        return;
    }
    if (list.size() <= static_cast<std::size_t>(slot))
        list.resize(static_cast<std::size_t>(slot) + 1, nullptr);
    list[static_cast<std::size_t>(slot)] = evaluator;
}

// A context over a fresh item and the evaluators the test puts in list.
struct Context_fixture
{
    Na::Recognized_item item { 1, 2 };
    Na::Recognition_data::Evaluator_list list;
    std::vector<std::unique_ptr<Values>> owned;
    // One table per context made, so earlier contexts stay valid.
    std::vector<std::unique_ptr<Na::Recognition_data>> data;

    // An evaluator at slot (the list grows with empty slots to reach it),
    // or appended when slot is -1.
    Values& add(std::string name, std::int32_t slot = -1)
    {
        owned.push_back(std::make_unique<Values>(std::move(name)));
        place_evaluator(list, owned.back().get(), slot);
        return *owned.back();
    }

    // Miles requested, minutes, network miles, times used.
    Na::Token_context context(std::int32_t length_unit = 1, std::int32_t time_units = 7,
        std::int32_t network_length_units = 2, bool use_time = true)
    {
        data.push_back(
            std::make_unique<Na::Recognition_data>(list, std::vector<std::string> {}, std::vector<std::string> {}));
        return Na::Token_context(item, *data.back(), length_unit, time_units, network_length_units, use_time);
    }
};

} // namespace text_fixture
