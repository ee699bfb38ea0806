#pragma once

#include "network_analyst/directions/text/Switch_token.h"

namespace Vexa_runtimecore::Network_analyst {

// The road class of the item: its own property, else the value of the road
// class evaluator (ROADGROUP, its index resolved when the token is built)
// at the item's element; -1, which no case holds, without that evaluator.
class Road_class_token final : public Switch_token
{
public:
    Road_class_token(std::int32_t road_class_evaluator, std::vector<Switch_case> cases);

    std::int32_t value(Token_context& context) override;

private:
    std::int32_t road_class_evaluator_;
};

} // namespace Vexa_runtimecore::Network_analyst
