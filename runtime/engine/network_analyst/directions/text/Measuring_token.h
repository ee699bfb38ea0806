#pragma once

#include "network_analyst/directions/text/Threshold_token_base.h"
#include "network_analyst/directions/text/Token_context.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

// A token that measures one length or duration of the item and writes it
// through its own threshold object. Measure supplies the evaluator name,
// whether the number is a length, and the number (none when the data is
// missing, which gives the empty text).
template <typename Measure>
class Measuring_token final : public Token_generator<Restrict_empty>
{
public:
    Measuring_token(double threshold, std::shared_ptr<Text_generator> below_generator,
        std::shared_ptr<Text_generator> standard_generator)
        : Measuring_token(Measure::evaluator_name, threshold, std::move(below_generator), std::move(standard_generator))
    { }
    // For the measures whose evaluator the builder names.
    Measuring_token(std::string evaluator_name, double threshold, std::shared_ptr<Text_generator> below_generator,
        std::shared_ptr<Text_generator> standard_generator)
        : threshold_(threshold, std::move(below_generator), std::move(standard_generator))
        , evaluator_name_(std::move(evaluator_name))
    { }

    std::string text(Token_context& context) override
    {
        const std::optional<double> value = Measure::value(context, evaluator_name_);
        return value ? threshold_.measured_text(context, *value, Measure::is_length) : std::string();
    }

private:
    Threshold_token_base threshold_;
    std::string evaluator_name_;
};

} // namespace Vexa_runtimecore::Network_analyst
