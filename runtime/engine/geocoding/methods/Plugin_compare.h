#pragma once

#include "geocoding/common/Plugin_method.h"

namespace Vexa_runtimecore::Geocoding {

// "Compare"(left, operator, right) with the operators "=", ">=", ">", "<"
// and "<=": numerically when both sides read as numbers (unless "AsText"),
// else by 16-bit code units, without case unless "CaseSensitive".
class Plugin_compare final : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

private:
    bool case_sensitive = true;
    bool as_text = false;
};

} // namespace Vexa_runtimecore::Geocoding
