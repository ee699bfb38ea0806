#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// An attribute of the item's subject element, by evaluator name: bare in a
// template ("NAME", mode element) or at the junction the maneuver happens
// at ("#Intersection(NAME)", "#Door(NAME)", mode junction). Trimmed.
class Attribute_token final : public Token_generator<Restrict_empty>
{
public:
    static constexpr std::int32_t junction = 0;
    static constexpr std::int32_t element = 1;

    Attribute_token(std::string attribute, std::int32_t mode);

    std::string text(Token_context& context) override;

private:
    std::string attribute_;
    std::int32_t mode_;
};

} // namespace Vexa_runtimecore::Network_analyst
