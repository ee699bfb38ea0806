/*
 * Compares the value a subclass reads with each case in order and lets the first match's generator
 * write the words; with no match, no generator or a failed one, the text is empty.
 */
#include "network_analyst/directions/text/Switch_token.h"

#include "network_analyst/directions/text/Token_context.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Switch_token::Switch_token(std::vector<Switch_case> cases)
    : cases_(std::move(cases))
{ }

std::string Switch_token::text(Token_context& context)
{
    const std::int32_t v = value(context);
    const auto match
        = std::find_if(cases_.begin(), cases_.end(), [v](const Switch_case& c) { return c.case_value == v; });
    std::string s;
    if (match == cases_.end() || !match->generator || !match->generator->generate(context, s))
        return {};
    // Reached only after the case's text succeeded, so a failing case does not impose its type.
    if (match->maneuver_type != 0)
        context.item.maneuver_type = match->maneuver_type;
    return s;
}

} // namespace Vexa_runtimecore::Network_analyst
