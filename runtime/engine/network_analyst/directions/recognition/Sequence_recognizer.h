#pragma once

#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

namespace Vexa_runtimecore::Network_analyst {

// A run of consecutive elements of one road class (ramps, roundabouts) as
// one class 10 item. Elements without an edge extend an open run.
class Sequence_recognizer : public Maneuver_recognizer
{
public:
    Sequence_recognizer(std::uint32_t key, Road_class road_class);

    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;
    void finish() override;

private:
    void close_run();

    Road_class road_class_;
    std::int32_t road_group_ = -1;
    // The run's item, owned by the list of the run's first element, which
    // outlives the leg's recognition.
    Recognized_item* open_ = nullptr;
};

} // namespace Vexa_runtimecore::Network_analyst
