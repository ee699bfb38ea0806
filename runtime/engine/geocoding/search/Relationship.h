#pragma once

#include "geocoding/search/Match_result_item.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geocoding {

// A lookup from a key of one or more inputs (fields) to ids: record ids for
// a relationship to records, the other side's key ids for a relationship
// between dictionaries.
class Relationship
{
public:
    virtual ~Relationship() = default;

    virtual std::uint32_t key_count() = 0;
    // The ids stored for the key, in stored order.
    virtual std::shared_ptr<Search_browser> ids(std::uint32_t key) = 0;
    virtual std::uint32_t field_count() = 0;
    // Throws std::out_of_range "Field position is out of range" at or past field_count().
    virtual std::uint32_t field_position(std::uint32_t i) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
