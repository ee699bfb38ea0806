#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// "#ExitNumber": the ordinal of the roundabout exit the item takes, one more
// than the junctions on its way with at least two open ways on.
class Exit_number final : public Token_generator<Restrict_empty>
{
public:
    // The index of ADJACENCIES, -1 when the leg lacks it.
    explicit Exit_number(std::int32_t adjacencies)
        : adjacencies_(adjacencies)
    { }

    std::string text(Token_context& context) override;

private:
    std::int32_t adjacencies_;
};

} // namespace Vexa_runtimecore::Network_analyst
