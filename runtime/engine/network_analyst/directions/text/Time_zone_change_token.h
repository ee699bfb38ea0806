#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// "#TZChange": by how much the clock moves at the item (UTC_SHIFT, in
// minutes), handed down as a number to the style's string ("-1 hr").
class Time_zone_change_token final : public Token_generator<Restrict_empty>
{
public:
    // shift: the index of UTC_SHIFT, -1 when the leg lacks it.
    Time_zone_change_token(std::int32_t shift, std::shared_ptr<Text_generator> change_generator);

    std::string text(Token_context& context) override;

private:
    std::int32_t shift_;
    std::shared_ptr<Text_generator> change_generator_;
};

} // namespace Vexa_runtimecore::Network_analyst
