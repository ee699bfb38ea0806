#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// One case of a switch token: the feed value that selects it, the maneuver
// type choosing it gives (0 none) and its text.
struct Switch_case
{
    std::int32_t case_value = 0;
    std::int32_t maneuver_type = 0;
    std::shared_ptr<Text_generator> generator;
};

// Maps an enumerated feed (fork side, road class, door transition, ...) to
// the words of its first matching case; there is no default case. A case
// with a maneuver type replaces the item's.
class Switch_token : public Token_generator<Restrict_empty>
{
public:
    explicit Switch_token(std::vector<Switch_case> cases);

    std::string text(Token_context& context) override;
    virtual std::int32_t value(Token_context& context) = 0;

private:
    std::vector<Switch_case> cases_;
};

} // namespace Vexa_runtimecore::Network_analyst
