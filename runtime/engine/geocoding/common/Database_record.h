#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geocoding {

// One record of the locator data, read through the layers above (the record
// cursor's records, virtual rows).
class Database_record
{
public:
    virtual ~Database_record() = default;
    virtual std::int32_t get_record_id() = 0;
    // The text of the field at a configuration field index; false when none.
    virtual bool get_field_text(std::int32_t index, std::u16string& text) = 0;
    virtual bool get_geometry(std::shared_ptr<Geometry::Geometry>& geometry) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
