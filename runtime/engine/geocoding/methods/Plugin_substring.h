#pragma once

#include "geocoding/common/Plugin_method.h"

namespace Vexa_runtimecore::Geocoding {

// "Substring"(text, start, length): a negative start counts from the end
// (-1 is the position after the last character), a negative length takes the
// characters before the start; both are clamped to the text.
class Plugin_substring final : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;
};

} // namespace Vexa_runtimecore::Geocoding
