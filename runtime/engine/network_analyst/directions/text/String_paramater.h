#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// "#String(i)": the i-th text handed down by the enclosing name token
// (counting from 0). Spelled as published; do not correct.
class String_paramater final : public Token_generator<Restrict_empty>
{
public:
    explicit String_paramater(std::int32_t index)
        : index_(index)
    { }

    std::string text(Token_context& context) override;

private:
    std::int32_t index_;
};

} // namespace Vexa_runtimecore::Network_analyst
