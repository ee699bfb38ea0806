#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

struct Evaluation_context;

// The restrictions of the leg's settings as network attribute indexes, in
// the network's attribute order: every restriction attribute the settings
// name, compared exactly. Empty without a traversal or settings.
std::vector<std::int32_t> restriction_attribute_indexes(const Evaluation_context& context);

} // namespace Vexa_runtimecore::Network_analyst
