#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

namespace Vexa_runtimecore::Network_analyst {

// A run of stairs, escalator, elevator or pedestrian ramp elements of one
// class, with its course up or down; a run after a turning arc begins at
// the arc. No item starts inside a reported run.
class Elevation_recognizer : public Maneuver_recognizer
{
public:
    explicit Elevation_recognizer(std::uint32_t key);

    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;
    void finish() override;

private:
    void set_angles(Recognized_item& item, std::int32_t i, std::int32_t run_class, Recognition_data& data) const;

    std::int32_t road_group_ = -1;
    std::int32_t delta_z_ = -1;
    std::int32_t from_azimuth_ = -1;
    std::int32_t to_azimuth_ = -1;
    std::int32_t last_run_end_ = -1;
};

} // namespace Vexa_runtimecore::Network_analyst
