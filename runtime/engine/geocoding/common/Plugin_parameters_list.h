#pragma once

#include "geocoding/common/Value_buffer.h"

#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Virtual_value;

// An argument list made on the spot for a match method from values that no
// configured expression supplies. It does not own the values.
class Plugin_parameters_list : public Value_buffer
{
public:
    explicit Plugin_parameters_list(std::vector<Virtual_value*> values)
        : values_(std::move(values))
    { }

    std::uint32_t get_count() override { return static_cast<std::uint32_t>(values_.size()); }
    // Empties `value`, then lets the value compute itself into it.
    // std::out_of_range "Field index is out of range" outside the list.
    bool get_value(std::int32_t index, Variant& value) override;
    const Variant& get_value_ref(std::int32_t index) override;

private:
    Virtual_value& at(std::int32_t index);

    std::vector<Virtual_value*> values_;
};

} // namespace Vexa_runtimecore::Geocoding
