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

// A context over a fresh item and the evaluators the test puts in list.
struct Context_fixture
{
    Na::Recognized_item item { 1, 2 };
    Na::Recognition_data::Evaluator_list list;
    // One table per context made, so earlier contexts stay valid.
    std::vector<std::unique_ptr<Na::Recognition_data>> data;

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
