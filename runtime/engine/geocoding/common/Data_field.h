#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Geocoding {

class Variant;

// One configured field of a virtual row: its name, its text for the row's
// current record and its number for a request input.
class Data_field
{
public:
    virtual ~Data_field() = default;
    virtual void get_name(std::string& name) = 0;
    // False when the field has no text for the current record.
    virtual bool get_text(std::u16string& text) = 0;
    // The field's value computed for an input (text, which may be none, and
    // value) as a number; false when the field computes none.
    virtual bool get_number(const std::u16string* input_text, const Variant& input_value, double& number) = 0;
    // The configuration's mark for the field; the field only stores it.
    virtual std::int32_t get_tag() = 0;
    virtual void set_tag(std::int32_t tag) = 0;
    virtual void notify() = 0;
    // A copy without host and with tag 0.
    virtual std::unique_ptr<Data_field> clone() const = 0;
};

} // namespace Vexa_runtimecore::Geocoding
