#include "network_analyst/directions/text/Road_class_token.h"

#include "network_analyst/directions/text/token_data.h"

namespace Vexa_runtimecore::Network_analyst {

Road_class_token::Road_class_token(std::int32_t road_class_evaluator, std::vector<Switch_case> cases)
    : Switch_token(std::move(cases))
    , road_class_evaluator_(road_class_evaluator)
{ }

std::int32_t Road_class_token::value(Token_context& context)
{
    if (const auto road_class = context.item.get_int(Item_property::road_class))
        return *road_class;
    Recognition_data::Evaluator_base* evaluator = evaluator_at(context.recognition_data, road_class_evaluator_);
    if (!evaluator)
        return -1;
    std::int32_t road_class = 0;
    evaluator->integer_value(item_element(context), road_class);
    return road_class;
}

} // namespace Vexa_runtimecore::Network_analyst
