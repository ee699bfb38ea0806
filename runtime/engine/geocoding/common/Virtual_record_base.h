#pragma once

#include "geocoding/common/Virtual_value.h"
#include "geocoding/common/Virtual_value_host.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// A host that owns its computed fields.
class Virtual_record_base : public Virtual_value_host
{
public:
    // Makes this record the value's host and keeps it.
    void add_field(std::unique_ptr<Virtual_value> field);
    std::size_t get_computed_field_count() const { return fields_.size(); }
    Virtual_value& get_computed_field(std::size_t index) const { return *fields_.at(index); }

private:
    std::vector<std::unique_ptr<Virtual_value>> fields_;
};

} // namespace Vexa_runtimecore::Geocoding
