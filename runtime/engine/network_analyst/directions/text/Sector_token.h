#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// One alternative of a sector token: a range [lower, upper) of degrees (span
// type 0), the alternative for no value (1) or the one for a value no range
// holds (2), with its text and the maneuver type choosing it gives (0 none).
struct Sector_range
{
    std::int32_t span_type = 0;
    double lower_bound = 0.0;
    double upper_bound = 0.0;
    std::int32_t maneuver_type = 0;
    std::shared_ptr<Text_generator> generator;
};

// The type a second turn word gives an item that already has one: a left
// or right turn followed by another gives the double turns 23 to 26; a ramp
// (21, 22) keeps its type; anything else takes the new one.
std::int32_t combine_maneuver_types(std::int32_t current, std::int32_t added);

// Cuts a value in degrees into ranges, each with its words; the chosen
// range also fixes the item's maneuver type ("turn left" and type 5).
class Sector_token : public Token_generator<Restrict_empty>
{
public:
    // A later alternative of span type 1 or 2 replaces an earlier one; other
    // span types are ignored.
    explicit Sector_token(const std::vector<Sector_range>& alternatives);

    std::string text(Token_context& context) override;
    virtual double value(Token_context& context) = 0;

private:
    std::vector<Sector_range> ranges_;
    std::shared_ptr<Text_generator> other_;
    // Kept though no choice reads it: the style names it.
    std::shared_ptr<Text_generator> none_;
};

} // namespace Vexa_runtimecore::Network_analyst
