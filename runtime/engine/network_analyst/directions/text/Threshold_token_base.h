#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <memory>

namespace Vexa_runtimecore::Network_analyst {

// The threshold logic of the measuring tokens: a measured length or
// duration is handed down, as the one number of a nested context, to the
// style's below-threshold string ("{< } #MinDistance(1) ...", which gets the
// threshold itself) or to its standard one ("#Distance(1) ..."). Its value
// is working state that the holding token writes before every use.
class Threshold_token_base final : public Token_generator<Restrict_empty>
{
public:
    // A length threshold is in the requested directions unit; a duration
    // threshold in the units of the value. Either string may be absent.
    Threshold_token_base(double threshold, std::shared_ptr<Text_generator> below_generator,
        std::shared_ptr<Text_generator> standard_generator);

    // Lengths are in the context's network length units.
    void set_value(double value, bool is_length) noexcept
    {
        value_ = value;
        is_length_ = is_length;
    }
    // The value set, its text written: what the holding token gives.
    std::string measured_text(Token_context& context, double value, bool is_length);

    std::string text(Token_context& context) override;
    // A length is below only by more than 0.00001 network units; a unknown
    // unit code is the conversion's "Unsupported conversion".
    bool is_below(const Token_context& context) const;

private:
    double threshold_;
    std::shared_ptr<Text_generator> below_generator_;
    std::shared_ptr<Text_generator> standard_generator_;
    double value_ = 0.0;
    bool is_length_ = false;
};

} // namespace Vexa_runtimecore::Network_analyst
