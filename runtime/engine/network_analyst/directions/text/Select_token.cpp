#include "network_analyst/directions/text/Select_token.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Select_token::Select_token(std::shared_ptr<Text_generator> first, std::shared_ptr<Text_generator> second)
    : first_(std::move(first))
    , second_(std::move(second))
{ }

bool Select_token::generate(Token_context& context, std::string& out)
{
    std::string s;
    if (first_->generate(context, s) && !s.empty()) {
        out = std::move(s);
        return true;
    }
    s.clear();
    const bool success = second_->generate(context, s);
    out = std::move(s);
    return success;
}

} // namespace Vexa_runtimecore::Network_analyst
