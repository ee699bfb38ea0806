#pragma once

#include "geodatabase/names/Guid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Geodatabase {

// One service layer of a replica as the sync task sees it.
struct Replica_layer_info
{
    std::int64_t layer_id = 0;
    std::int64_t server_generation = 0;
    std::int64_t acknowledged_upload_generation = 0;
    std::string dataset_name;
    std::int32_t direction = 0;
    std::uint8_t is_attachment = 0;
};

// The summary of a sync replica the sync task reads before a sync and
// writes back with the service's answer after it.
struct Sync_replica_info
{
    Guid replica_id {};
    std::int32_t sync_model = 0;
    std::int64_t server_generation = 0;
    std::int64_t acknowledged_upload_generation = 0;
    std::int32_t direction = 0;
    std::string service_name;
    std::vector<Replica_layer_info> layers;
    std::shared_ptr<Geometry::Geometry> extent;
};

} // namespace Vexa_runtimecore::Geodatabase
