/*
 * Chooses between a below-threshold and a standard string for a measured value and writes the
 * chosen one over a nested context. measured_text stores the value, then generate calls text,
 * which reads it back from the object, so the value must not be replaced in between.
 */
#include "network_analyst/directions/text/Threshold_token_base.h"

#include "network_analyst/directions/evaluation/Measured_value.h"
#include "network_analyst/directions/text/Token_context.h"
#include "network_analyst/directions/text/token_formatting.h"

namespace Vexa_runtimecore::Network_analyst {

Threshold_token_base::Threshold_token_base(double threshold, std::shared_ptr<Text_generator> below_generator,
    std::shared_ptr<Text_generator> standard_generator)
    : threshold_(threshold)
    , below_generator_(std::move(below_generator))
    , standard_generator_(std::move(standard_generator))
{ }

std::string Threshold_token_base::measured_text(Token_context& context, double value, bool is_length)
{
    set_value(value, is_length);
    std::string out;
    // The returned flag adds nothing: under Restrict_empty it is false exactly when out is empty.
    generate(context, out);
    return out;
}

std::string Threshold_token_base::text(Token_context& context)
{
    Token_context nested = nested_context(context);
    std::string out;
    if (below_generator_) {
        const bool below = is_below(nested);
        // With a threshold of 5, a duration of 3 hands down 5 to the below string, and one of 8
        // hands down 8 to the standard string.
        nested.number_parameters.push_back(below ? threshold_ : value_);
        Text_generator* chosen = below ? below_generator_.get() : standard_generator_.get();
        if (chosen && !chosen->generate(nested, out))
            out.clear();
    } else if (standard_generator_) {
        Token_context standard = nested_context(nested);
        standard.number_parameters.push_back(value_);
        if (!standard_generator_->generate(standard, out))
            out.clear();
    }
    return out;
}

bool Threshold_token_base::is_below(const Token_context& context) const
{
    if (!is_length_)
        return threshold_ > value_;
    const auto unit = static_cast<std::int32_t>(directions_unit_of_length_units(context.length_unit));
    // The threshold is converted rather than the value, since value_ is already in network units.
    const double threshold = Measured_value(threshold_, unit).in_units(context.network_length_units);
    // With a converted threshold of 100, a value of 99.999995 still counts as reaching it, while
    // 99.9 is below.
    return threshold - 0.00001 > value_;
}

} // namespace Vexa_runtimecore::Network_analyst
