#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// "#StopSide": the style's words for a stop on the left (side 1) or on the
// right (side 3) of the street; nothing, and still success, for any other.
class Stop_side final : public Token_generator<Allow_empty>
{
public:
    Stop_side(std::shared_ptr<Text_generator> left, std::shared_ptr<Text_generator> right);

    std::string text(Token_context& context) override;

private:
    std::shared_ptr<Text_generator> left_;
    std::shared_ptr<Text_generator> right_;
};

} // namespace Vexa_runtimecore::Network_analyst
