#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The cross streets at the maneuver's junction, leaving out the roads the
// route comes in and goes out on and names met before; handed down as text
// parameters to the style's cross-names string ("#String(0) ({ / }
// #String(1))").
class Cross_names final : public Token_generator<Restrict_empty>
{
public:
    explicit Cross_names(std::shared_ptr<Text_generator> names_generator);

    std::string text(Token_context& context) override;

private:
    std::shared_ptr<Text_generator> names_generator_;
};

} // namespace Vexa_runtimecore::Network_analyst
