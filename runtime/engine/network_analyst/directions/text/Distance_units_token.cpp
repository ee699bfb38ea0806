/*
 * Resolves the requested length unit to its name in steps: unit code to unit, unit to the first
 * style entry for it, entry to its neutral string id, id to the generator that writes the text. A
 * miss at any step gives empty text.
 */
#include "network_analyst/directions/text/Distance_units_token.h"

#include "network_analyst/directions/text/Token_context.h"
#include "network_analyst/directions/text/token_formatting.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

Distance_units_token::Distance_units_token(std::vector<Unit_config> units, Strings strings)
    : units_(std::move(units))
    , strings_(std::move(strings))
{ }

std::string Distance_units_token::text(Token_context& context)
{
    // Only the four requested units have a name; the Yard that stands for
    // any other code must not find one.
    if (context.length_unit < 0 || context.length_unit > 3)
        return {};
    const Directions_unit unit = directions_unit_of_length_units(context.length_unit);
    const auto config
        = std::find_if(units_.begin(), units_.end(), [unit](const Unit_config& u) { return u.unit == unit; });
    if (config == units_.end())
        return {};
    const auto neutral = std::find_if(config->resources.begin(), config->resources.end(),
        [](const auto& resource) { return resource.first == Unit_form::Neutral; });
    // The search ends with the first entry of the unit: a later entry for the same unit is not
    // tried when this one lacks a neutral form.
    if (neutral == config->resources.end())
        return {};
    const auto string = strings_.find(neutral->second);
    std::string out;
    if (string == strings_.end() || !string->second || !string->second->generate(context, out))
        return {};
    return out;
}

} // namespace Vexa_runtimecore::Network_analyst
