#include "network_analyst/directions/text/Exit_number.h"

#include "network_analyst/directions/evaluation/Adjacencies_evaluator.h"
#include "network_analyst/directions/text/token_data.h"

#include <string>

namespace Vexa_runtimecore::Network_analyst {

std::string Exit_number::text(Token_context& context)
{
    Recognition_data::Evaluator_base* evaluator = evaluator_at(context.recognition_data, adjacencies_);
    if (!evaluator)
        return {};
    // Only the adjacencies evaluator tells open ways on from restricted ones;
    // another evaluator under its name counts no junction.
    auto* adjacencies = dynamic_cast<Adjacencies_evaluator*>(evaluator);
    const std::int32_t end = context.item.get_int(Item_property::sequence_end).value_or(context.item.end.element);
    std::int32_t n = 1;
    for (std::int32_t i = item_element(context) + 1; adjacencies && i <= end; ++i)
        if (adjacencies->lists(i <= 0 ? 0 : i - 1).continuations_open.size() >= 2)
            ++n;
    return std::to_string(n);
}

} // namespace Vexa_runtimecore::Network_analyst
