#pragma once

#include "network_analyst/directions/text/Text_generator.h"

#include <string>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

// A literal of a template (its braces removed) or the digits of a number.
// Succeeds also when the text is empty.
class Constant_generator final : public Text_generator
{
public:
    explicit Constant_generator(std::string text)
        : text_(std::move(text))
    { }

    bool generate(Token_context&, std::string& out) override
    {
        out = text_;
        return true;
    }
    std::int32_t kind() const override { return constant; }

private:
    std::string text_;
};

} // namespace Vexa_runtimecore::Network_analyst
