/*
 * Raises the rule language's single syntax error as a std::runtime_error with a fixed text.
 */
#include "network_analyst/directions/rules/rule_characters.h"

#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

void throw_unexpected_rule_error()
{
    throw std::runtime_error("Unexpected rule error.");
}

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
