#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// Where a stop or point barrier lies on the network: a source feature, the
// fraction of its length from its start (0 on junction features) and the
// side of its digitized direction (true to the right, and on junctions).
struct Network_location
{
    std::int32_t source_index = -1;
    std::int64_t source_object_id = -1;
    double position = -1.0;
    bool side_of_edge = false;
};

} // namespace Vexa_runtimecore::Network_analyst
