#pragma once

#include "geocoding/common/Plugin_method.h"

namespace Vexa_runtimecore::Geocoding {

// "MatchZipPlus4ToRange"(number, low, high): 1.0 inside the range, else the
// empirical distance score to the nearer end, set on the context as "ZIP4".
class Plugin_match_ZIP4_to_range final : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;
};

} // namespace Vexa_runtimecore::Geocoding
