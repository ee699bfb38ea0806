#pragma once

#include "geocoding/common/Plugin_method.h"

namespace Vexa_runtimecore::Geocoding {

// "NoOp": its first argument, or Empty without one.
class Plugin_NOP final : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;
};

} // namespace Vexa_runtimecore::Geocoding
