#include "network_analyst/directions/text/Position_token.h"

#include "network_analyst/directions/text/token_data.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Position_token::Position_token(std::int32_t system_key, std::shared_ptr<Text_generator> inner)
    : origin_(origin_begin)
    , position_(position_current)
    , inner_(std::move(inner))
    , system_key_mode_(true)
    , system_key_(system_key)
{ }

Position_token::Position_token(std::int32_t origin, std::int32_t position, std::shared_ptr<Text_generator> inner)
    : origin_(origin)
    , position_(position)
    , inner_(std::move(inner))
    , system_key_mode_(false)
    , system_key_(system_key_unknown)
{ }

std::string Position_token::text(Token_context& context)
{
    Recognized_item& item = context.item;
    std::string out;
    if (system_key_mode_ && system_key_ != system_key_destination) {
        inner_->generate(context, out);
        return out;
    }
    Route_position from = item.begin;
    Route_position to = item.end;
    double angle = item.turn_angle;
    std::int32_t subject = item.get_int(Item_property::road_element).value_or(-1);
    const std::optional<std::int32_t> second_turn = item.get_int(Item_property::second_turn_element);
    const std::int32_t d = second_turn.value_or(to.element);
    if (system_key_mode_) {
        if (const auto destination = item.get_int(Item_property::destination_element))
            subject = *destination;
    } else {
        if (origin_ == origin_begin) {
            to = { d, 0.0 };
            subject = d - 1;
        } else if (origin_ == origin_end)
            from = to;
        else if (second_turn) {
            from = { d, 0.0 };
            angle = item.get_double(Item_property::merged_turn).value_or(angle);
        }
        if (position_ == position_previous && from.element > 0)
            --from.element;
    }
    Recognized_item stand_in(item.key, item.item_class);
    stand_in.begin = from;
    stand_in.end = to;
    stand_in.turn_angle = angle;
    stand_in.maneuver_type = item.maneuver_type;
    if (subject != -1)
        stand_in.set_int(Item_property::road_element, subject);
    else if (!system_key_mode_ && origin_ == origin_begin)
        stand_in.set_int(Item_property::road_element, d);
    else
        stand_in.set_int(
            Item_property::road_element, static_cast<std::int32_t>(std::trunc(item.end.element + item.end.offset)));
    Token_context nested = nested_miles_context(context, stand_in);
    inner_->generate(nested, out);
    item.maneuver_type = stand_in.maneuver_type;
    return out;
}

} // namespace Vexa_runtimecore::Network_analyst
