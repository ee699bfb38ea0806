#pragma once

#include "network_analyst/directions/text/Text_generator.h"

#include <string>
#include <type_traits>

namespace Vexa_runtimecore::Network_analyst {

// A node that reads route data for the item of the context. Under
// Restrict_empty an empty text is a failure; under Allow_empty it is not.
template <typename Policy>
class Token_generator : public Text_generator
{
    static_assert(std::is_same_v<Policy, Allow_empty> || std::is_same_v<Policy, Restrict_empty>);

public:
    bool generate(Token_context& context, std::string& out) override
    {
        out = text(context);
        if constexpr (std::is_same_v<Policy, Allow_empty>)
            return true;
        else
            return !out.empty();
    }
    std::int32_t kind() const override { return token; }

    virtual std::string text(Token_context& context) = 0;
};

} // namespace Vexa_runtimecore::Network_analyst
