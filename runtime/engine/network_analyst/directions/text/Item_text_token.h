#pragma once

#include "network_analyst/directions/text/Token_generator.h"
#include "network_analyst/directions/text/token_data.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// A text property the recognizers wrote on the item, the empty text without.
template <std::int32_t Property>
class Item_text_token final : public Token_generator<Restrict_empty>
{
public:
    std::string text(Token_context& context) override { return context.item.get_text(Property).value_or(""); }
};

// "#Restriction": the name of the restriction the route violates.
using Restriction_token = Item_text_token<Item_property::restriction_name>;
// "#LandmarkName".
using Landmark_name = Item_text_token<Item_property::landmark_name>;

} // namespace Vexa_runtimecore::Network_analyst
