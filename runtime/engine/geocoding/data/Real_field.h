#pragma once

#include "geocoding/common/Virtual_value.h"
#include "geocoding/data/Data_field_base.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geocoding {

// A field whose text is the current record's text at a configuration field
// index; its number comes from an optional computed value.
class Real_field : public Data_field_impl<Real_field>
{
public:
    // The value, when given, is copied.
    Real_field(std::string name, std::int32_t field_index, const Virtual_value* value = nullptr);
    Real_field(const Real_field& other);

    bool get_text(std::u16string& text) override;
    // False without a computed value.
    bool get_number(const std::u16string* input_text, const Variant& input_value, double& number) override;
    void set_host(Virtual_value_host_base* host) override;

    std::int32_t field_index() const { return field_index_; }

private:
    std::int32_t field_index_;
    std::unique_ptr<Virtual_value> value_;
};

} // namespace Vexa_runtimecore::Geocoding
