#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

namespace Vexa_runtimecore::Network_analyst {

// Where the route enters another time zone: any element whose UTC shift is
// not 0.
class Time_zone_recognizer : public Maneuver_recognizer
{
public:
    explicit Time_zone_recognizer(std::uint32_t key);

    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;

private:
    std::int32_t utc_shift_ = -1;
};

} // namespace Vexa_runtimecore::Network_analyst
