/*
 * Translates the restriction names in the settings into positions in the network's attribute list.
 */
#include "network_analyst/directions/evaluation/restriction_attribute_indexes.h"

#include "network_analyst/directions/evaluation/Evaluation_context.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/traversal/Traversal_result.h"

#include <algorithm>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

std::vector<std::int32_t> restriction_attribute_indexes(const Evaluation_context& context)
{
    std::vector<std::int32_t> indexes;
    if (!context.traversal || !context.settings)
        return indexes;
    const auto& attributes = context.traversal->view().network().definition().attributes;
    const std::vector<std::string>& names = context.settings->restriction_attribute_names;
    // Looping over the attributes, not the names, fixes the order and yields an index once even if
    // its name is repeated. With restrictions A at 1 and B at 2, the names B, A, B give 1, 2. A
    // name that matches no attribute, or one of another usage, is dropped without an error.
    for (std::size_t a = 0; a < attributes.size(); ++a) {
        if (attributes[a].usage_type == Geodatabase::restriction_usage
            && std::find(names.begin(), names.end(), attributes[a].name) != names.end())
            indexes.push_back(static_cast<std::int32_t>(a));
    }
    return indexes;
}

} // namespace Vexa_runtimecore::Network_analyst
