#pragma once

#include "geocoding/common/Plugin_method.h"

namespace Vexa_runtimecore::Geocoding {

// "OpNot": the negated truth of its one argument.
class Plugin_op_not final : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

private:
    bool ignore_spaces = true;
};

} // namespace Vexa_runtimecore::Geocoding
