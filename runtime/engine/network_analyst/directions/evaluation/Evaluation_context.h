#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

class Traversal_result;
struct Route_settings;

// What the evaluators take at the start of a leg. The traversal and the
// settings belong to the directions engine and outlive the leg.
struct Evaluation_context
{
    Traversal_result* traversal = nullptr;
    const Route_settings* settings = nullptr;
    std::int32_t from_stop = 0;
    std::int32_t to_stop = 0;
    // Indexes into the settings' stops, in solved order.
    std::vector<std::int32_t> stop_sequence;
    double leg_start_value = 0.0;
    double incoming_heading = 0.0;
    // True when the from-stop is not the first entry of the stop sequence.
    bool not_first_leg = false;
};

} // namespace Vexa_runtimecore::Network_analyst
