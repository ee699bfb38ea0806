#include "network_analyst/directions/text/Stop_name.h"

#include "network_analyst/directions/text/token_data.h"

namespace Vexa_runtimecore::Network_analyst {

std::string Stop_name::text(Token_context& context)
{
    constexpr std::int32_t stop_name_slot = fixed_evaluator_slot("STOP_NAME");
    const std::optional<std::int32_t> stop = context.item.get_int(Item_property::stop_index);
    Recognition_data::Evaluator_base* names = evaluator_at(context.recognition_data, stop_name_slot);
    std::string s;
    if (stop && names)
        names->stop_string_value(*stop, s);
    return s;
}

} // namespace Vexa_runtimecore::Network_analyst
