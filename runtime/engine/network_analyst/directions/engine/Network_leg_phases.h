#pragma once

#include "network_analyst/directions/engine/Leg_phases.h"
#include "network_analyst/directions/recognition/Recognition_manager.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Network_analyst {

// The phases of a leg over the network itself: the style's recognition
// manager, the landmarks recognizer over the network's landmark sources and
// the item geometry cut from the element shapes.
class Network_leg_phases final : public Leg_phases
{
public:
    std::unique_ptr<Leg_landmarks> build_landmarks(const Directions_style_config& style,
        const std::shared_ptr<Geodatabase::Transportation_network>& network, const Route_settings& settings) override;
    void configure(
        const Directions_style_config& style, Recognition_data& data, std::int32_t network_length_units) override;
    Leg_items recognize(Recognition_data& data) override;
    Item_geometry_access item_geometry(Recognition_data& data, const Route_settings& settings,
        const std::shared_ptr<Geodatabase::Transportation_network>& network) override;

private:
    Recognition_manager manager_;
};

} // namespace Vexa_runtimecore::Network_analyst
