#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

#include <string>

namespace Vexa_runtimecore::Network_analyst {

// Where the leg first enters the network after a stop: class 8 at the
// route's start, 9 after a later stop, toward the element after the first
// passage where the fact holds when that lies within the threshold.
class Depart_recognizer : public Maneuver_recognizer
{
public:
    // The threshold is in network length units.
    Depart_recognizer(std::uint32_t key, std::string fact_name, double toward_threshold);

    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;

private:
    void find_toward(Recognized_item& item, std::int32_t i, Recognition_data& data) const;

    std::string fact_name_;
    std::int32_t fact_ = -1;
    double toward_threshold_;
};

} // namespace Vexa_runtimecore::Network_analyst
