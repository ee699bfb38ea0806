#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

namespace Vexa_runtimecore::Network_analyst {

// An indoor turning arc, reported where the route enters it at its start.
class Turning_arc_recognizer : public Maneuver_recognizer
{
public:
    explicit Turning_arc_recognizer(std::uint32_t key);

    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;

private:
    std::int32_t road_group_ = -1;
    std::int32_t curve_angle_ = -1;
    std::int32_t from_position_ = -1;
};

} // namespace Vexa_runtimecore::Network_analyst
