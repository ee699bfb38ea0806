#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Geocoding {

class Database_record;

// Walks record ids into records of the locator data.
class Record_cursor
{
public:
    virtual ~Record_cursor() = default;

    virtual void reset() = 0;
    // False at the end of the ids.
    virtual bool next(std::shared_ptr<Database_record>& record) = 0;
    // std::runtime_error "Spatial reference is not defined" without a geometry storage.
    virtual std::shared_ptr<Geometry::Spatial_reference> spatial_reference() = 0;
};

} // namespace Vexa_runtimecore::Geocoding
