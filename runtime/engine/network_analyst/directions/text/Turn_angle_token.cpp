/*
 * Supplies the angle for the turn word, replacing it with 0 when the element before the item's has
 * the elevator road class.
 */
#include "network_analyst/directions/text/Turn_angle_token.h"

#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/text/token_data.h"

namespace Vexa_runtimecore::Network_analyst {

double Turn_angle_token::value(Token_context& context)
{
    constexpr std::int32_t roadgroup_slot = fixed_evaluator_slot("ROADGROUP");
    const std::int32_t first = item_element(context);
    Recognition_data::Evaluator_base* road_class = evaluator_at(context.recognition_data, roadgroup_slot);
    // Element 0 has no predecessor, and without the evaluator the class is unknown; both cases use
    // the item's own angle.
    if (first > 0 && road_class) {
        std::int32_t before = 0;
        road_class->integer_value(first - 1, before);
        if (before == static_cast<std::int32_t>(Road_class::vexaRCElevator))
            return 0.0;
    }
    return context.item.turn_angle;
}

} // namespace Vexa_runtimecore::Network_analyst
