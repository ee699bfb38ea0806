#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geocoding {

class Property_set;
class Variant;

// What a virtual value reads: the current record, the request input and the
// evaluation context.
class Virtual_value_host_base
{
public:
    virtual ~Virtual_value_host_base() = default;
    // False without a current record or when it has no shape.
    virtual bool get_record_geometry(std::shared_ptr<Geometry::Geometry>& geometry) = 0;
    virtual bool get_record_field_text(std::int32_t index, std::u16string& text) = 0;
    // A Geometry value when the input is a location, else the input text.
    virtual bool get_input(Variant& value) = 0;
    virtual Variant& get_input_value() = 0;
    // False without a context.
    virtual bool get_context_property(const std::string& key, Variant& value) = 0;
    virtual Property_set* get_context() = 0;
    virtual void set_input_text(std::u16string_view text, Variant&& value) = 0;
    // The stored input value becomes Empty.
    virtual void set_input_geometry(std::shared_ptr<Geometry::Geometry> geometry) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
