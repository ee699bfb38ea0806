#include "network_analyst/directions/text/Stop_side.h"

#include "network_analyst/directions/text/token_data.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Stop_side::Stop_side(std::shared_ptr<Text_generator> left, std::shared_ptr<Text_generator> right)
    : left_(std::move(left))
    , right_(std::move(right))
{ }

std::string Stop_side::text(Token_context& context)
{
    constexpr std::int32_t left_side = 1;
    constexpr std::int32_t right_side = 3;
    const std::optional<std::int32_t> side = context.item.get_int(Item_property::stop_side);
    std::string out;
    if (side == left_side)
        left_->generate(context, out);
    else if (side == right_side)
        right_->generate(context, out);
    return out;
}

} // namespace Vexa_runtimecore::Network_analyst
