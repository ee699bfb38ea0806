#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// A format token written as a template function with one integer argument
// ("#Distance(1)", "#TotalHours(0)"): the argument is kept, but the text
// does not depend on it.
class Function_argument_token : public Token_generator<Restrict_empty>
{
public:
    explicit Function_argument_token(std::int32_t argument)
        : argument_(argument)
    { }

    std::int32_t argument() const noexcept { return argument_; }

private:
    std::int32_t argument_;
};

} // namespace Vexa_runtimecore::Network_analyst
