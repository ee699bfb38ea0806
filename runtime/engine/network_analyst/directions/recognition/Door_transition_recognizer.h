#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The doors the route passes: entering or leaving a building when the
// building field tells, else passing; and a door where the leg ends.
class Door_transition_recognizer : public Maneuver_recognizer
{
public:
    // An empty building field name leaves every door a passage.
    Door_transition_recognizer(std::uint32_t key, std::string building_field);

    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;

private:
    std::int32_t transition(std::int32_t i, Recognition_data& data) const;
    void add_door(
        std::int32_t i, double offset, std::int32_t type, Recognition_data& data, Recognized_items& items) const;

    std::string building_field_;
    std::int32_t building_ = -1;
    std::vector<std::int32_t> name_fields_;
};

} // namespace Vexa_runtimecore::Network_analyst
