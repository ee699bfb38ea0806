#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/text/Token_generator.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The name of the requested length unit: the neutral string ("mi", "km") of
// the first of the style's formatting units that is that unit.
class Distance_units_token final : public Token_generator<Restrict_empty>
{
public:
    using Strings = std::map<std::string, std::shared_ptr<Text_generator>>;

    // units in style order; strings by language string id.
    Distance_units_token(std::vector<Unit_config> units, Strings strings);

    std::string text(Token_context& context) override;

private:
    std::vector<Unit_config> units_;
    Strings strings_;
};

} // namespace Vexa_runtimecore::Network_analyst
