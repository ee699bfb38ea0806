#pragma once

#include "network_analyst/directions/recognition/Landmark_search.h"
#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The route's shape between two positions of a leg as landmark candidates,
// one piece per element that covers an edge: the candidate id is the
// element, its value and tag the fractions of the element the piece runs
// from and to, its level -1.
class Passage_path_builder
{
public:
    std::vector<Landmark_candidate> path(Recognition_data& data, Route_position from, Route_position to) const;

private:
    void add_piece(Recognition_data& data, std::int32_t element, double from, double to,
        std::vector<Landmark_candidate>& pieces) const;
};

} // namespace Vexa_runtimecore::Network_analyst
