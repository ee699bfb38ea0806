#pragma once

#include "geocoding/common/Plugin_method.h"

namespace Vexa_runtimecore::Geocoding {

// "Select": argument 1 when the condition (argument 0) is true, else argument
// 2; only the chosen argument is read.
class Plugin_select final : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

private:
    bool ignore_spaces = true;
};

} // namespace Vexa_runtimecore::Geocoding
