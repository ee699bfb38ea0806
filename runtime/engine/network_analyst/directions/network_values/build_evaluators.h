#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/network_values/Evaluators_manager.h"

#include <memory>

namespace Vexa_runtimecore::Geodatabase {
class Transportation_network;
}

namespace Vexa_runtimecore::Network_analyst {

struct Route_settings;

// Every evaluator of the style over the network, in the order later ones
// rely on: identifiers, shapes, lengths, names, times, road classes, source
// attributes, stops, positions, times of day, azimuths and turns,
// signposts, the rest, then the style's facts compiled against all before
// them. A network without a usable directions length or road class
// attribute is a Network_analyst_exception of type 3; a LENGTH or TIME the
// style or the network lacks is the runtime error "Invalid cost specified: "
// and the attribute name. A failure leaves no manager behind.
std::unique_ptr<Evaluators_manager> build_evaluators(const Route_settings& settings,
    const std::shared_ptr<Geodatabase::Transportation_network>& network, const Directions_style_config& style);

} // namespace Vexa_runtimecore::Network_analyst
