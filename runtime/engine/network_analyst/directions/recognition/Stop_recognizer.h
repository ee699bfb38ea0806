#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

namespace Vexa_runtimecore::Network_analyst {

// The stops of a leg: the route's start (class 1), an arrival at (2) and a
// departure from (4) an intermediate stop, the route's end (5).
class Stop_recognizer : public Maneuver_recognizer
{
public:
    explicit Stop_recognizer(std::uint32_t key);

    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;

private:
    std::int32_t arrive_time_ = -1;
    std::int32_t depart_time_ = -1;
};

} // namespace Vexa_runtimecore::Network_analyst
