#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

class Variant;

// Values by position: the arguments of a match method, a parameter list, the
// output fields of a candidate.
class Value_buffer
{
public:
    virtual ~Value_buffer() = default;
    virtual std::uint32_t get_count() = 0;
    virtual bool get_value(std::int32_t index, Variant& value) = 0;
    virtual const Variant& get_value_ref(std::int32_t index) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
