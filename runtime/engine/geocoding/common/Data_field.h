#pragma once

#include <string>

namespace Vexa_runtimecore::Geocoding {

// One configured field of a virtual row: its name and its text for the row's
// current record. The data layer adds the field's scoring.
class Data_field
{
public:
    virtual ~Data_field() = default;
    virtual void get_name(std::string& name) = 0;
    // False when the field has no text for the current record.
    virtual bool get_text(std::u16string& text) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
