#pragma once

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geocoding {

class Data_field;
class Database_record;
class Property_set;

// The configured fields of one locator over the record of one candidate: the
// data layer's rows, which are also Database_records.
class Virtual_row
{
public:
    virtual ~Virtual_row() = default;
    virtual std::uint32_t get_field_count() = 0;
    // Owned by the row.
    virtual Data_field* get_field(std::uint32_t index) = 0;
    // The current record and the candidate whose values the fields read; both
    // may be none.
    virtual void set_record(std::shared_ptr<Database_record> record, Property_set* value_source) = 0;
    virtual bool get_geometry(std::shared_ptr<Geometry::Geometry>& geometry) = 0;
    virtual void set_input_geometry(std::shared_ptr<Geometry::Geometry> geometry) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
