#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The distance travelled up to the item (CUMULATIVE_LENGTH), handed down to
// the style's standard string; at the route's first stop without the
// stop's own length.
class Cumulative_distance_token final : public Token_generator<Restrict_empty>
{
public:
    explicit Cumulative_distance_token(std::shared_ptr<Text_generator> standard_generator);

    std::string text(Token_context& context) override;

private:
    std::shared_ptr<Text_generator> standard_generator_;
};

} // namespace Vexa_runtimecore::Network_analyst
