/*
 * Generates the inner text and raises its first byte, giving empty text when the inner generation
 * fails.
 */
#include "network_analyst/directions/text/First_upper_token.h"

#include <locale>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

First_upper_token::First_upper_token(std::shared_ptr<Text_generator> inner)
    : inner_(std::move(inner))
{ }

std::string First_upper_token::text(Token_context& context)
{
    std::string s;
    // Calling front on an empty string is undefined, so empty text must leave here.
    if (!inner_->generate(context, s) || s.empty())
        return {};
    s.front() = std::use_facet<std::ctype<char>>(std::locale()).toupper(s.front());
    return s;
}

} // namespace Vexa_runtimecore::Network_analyst
