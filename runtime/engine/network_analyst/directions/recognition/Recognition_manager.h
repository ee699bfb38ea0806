#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/recognition/Conflict_resolver.h"
#include "network_analyst/directions/recognition/Instruction_index.h"
#include "network_analyst/directions/recognition/create_recognizers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Runs one leg through the style's maneuver recognizers: the items of every
// element, their conflicts resolved, each with its instruction or dropped,
// ordered, with their ends.
class Recognition_manager
{
public:
    // The style's recognizers, conflict rules and instructions over the
    // evaluators of data. A configuration that fails (a double turn without
    // its origin or rule, a distance in units that are no length, a rule
    // error) leaves the previous one whole.
    void configure(const Directions_style_config& style, Recognition_data& data, std::int32_t network_length_units);

    // One list per element of the leg; none at all when every recognizer
    // declines the leg.
    std::vector<Recognized_items> run(Recognition_data& data);

    const std::string& style_id() const noexcept { return style_id_; }
    const Typed_recognizers& recognizers() const noexcept { return recognizers_; }

private:
    std::string style_id_;
    Typed_recognizers recognizers_;
    Conflict_resolver resolver_;
    Instruction_index instructions_;
};

} // namespace Vexa_runtimecore::Network_analyst
