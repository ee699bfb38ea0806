/*
 * Picks the number for a Switch_token from the item or else from an evaluator.
 */
#include "network_analyst/directions/text/Fork_side_token.h"

#include "network_analyst/directions/text/token_data.h"

namespace Vexa_runtimecore::Network_analyst {

std::int32_t Fork_side_token::value(Token_context& context)
{
    constexpr std::int32_t no_fork_side = 4;
    if (const auto side = context.item.get_int(Item_property::fork_side))
        return *side;
    Recognition_data::Evaluator_base* fork_side = evaluator_named(context.recognition_data, "FORK_SIDE");
    if (!fork_side)
        return no_fork_side;
    std::int32_t side = no_fork_side;
    // side already holds 4, so an evaluator that writes nothing gives the same result as a missing
    // one.
    fork_side->integer_value(item_element(context), side);
    return side;
}

} // namespace Vexa_runtimecore::Network_analyst
