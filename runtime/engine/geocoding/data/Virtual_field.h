#pragma once

#include "geocoding/common/Virtual_value.h"
#include "geocoding/data/Data_field_base.h"

#include <memory>

namespace Vexa_runtimecore::Geocoding {

// A computed field: its text is the candidate's value of the same name, its
// number the computed value's.
class Virtual_field : public Data_field_impl<Virtual_field>
{
public:
    // The value is copied.
    Virtual_field(std::string name, const Virtual_value& value);
    Virtual_field(const Virtual_field& other);

    // Always true; the text is empty when the candidate has no value of the
    // field's name.
    bool get_text(std::u16string& text) override;
    bool get_number(const std::u16string* input_text, const Variant& input_value, double& number) override;
    void set_host(Virtual_value_host_base* host) override;

private:
    std::unique_ptr<Virtual_value> value_;
};

} // namespace Vexa_runtimecore::Geocoding
