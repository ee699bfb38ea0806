#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// "#Select(first, second)": the text of the first alternative when it
// succeeds with text, else whatever the second gives.
class Select_token final : public Token_generator<Restrict_empty>
{
public:
    Select_token(std::shared_ptr<Text_generator> first, std::shared_ptr<Text_generator> second);

    bool generate(Token_context& context, std::string& out) override;
    // Not used: generate decides.
    std::string text(Token_context&) override { return {}; }

private:
    std::shared_ptr<Text_generator> first_;
    std::shared_ptr<Text_generator> second_;
};

} // namespace Vexa_runtimecore::Network_analyst
