#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The whole hours of a handed-down duration in seconds, counting minutes that
// round up to 60 as one more hour; nothing for none.
class Total_hours final : public Token_generator<Restrict_empty>
{
public:
    // The argument of the template function (as in "#Distance(1)"); it
    // does not change the text.
    explicit Total_hours(std::int32_t argument)
        : argument_(argument)
    { }

    std::string text(Token_context& context) override;
    std::int32_t argument() const noexcept { return argument_; }

private:
    std::int32_t argument_;
};

} // namespace Vexa_runtimecore::Network_analyst
