#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// "#FirstUpper(...)": the inner text with its first byte in upper case, as
// the program's global locale classifies it.
class First_upper_token final : public Token_generator<Restrict_empty>
{
public:
    explicit First_upper_token(std::shared_ptr<Text_generator> inner);

    std::string text(Token_context& context) override;

private:
    std::shared_ptr<Text_generator> inner_;
};

} // namespace Vexa_runtimecore::Network_analyst
