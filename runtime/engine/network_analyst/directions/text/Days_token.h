#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The whole days of a handed-down duration in seconds: "0" below a day.
class Days_token final : public Token_generator<Restrict_empty>
{
public:
    // The argument of the template function (as in "#Distance(1)"); it
    // does not change the text.
    explicit Days_token(std::int32_t argument)
        : argument_(argument)
    { }

    std::string text(Token_context& context) override;
    std::int32_t argument() const noexcept { return argument_; }

private:
    std::int32_t argument_;
};

} // namespace Vexa_runtimecore::Network_analyst
