#pragma once

#include "geocoding/common/Plugin_method.h"

namespace Vexa_runtimecore::Geocoding {

// "CreatePoint"(x hemisphere, x, y hemisphere, y[, unread]): a candidate at
// the point, "W" or "-" and "S" or "-" flipping the sign of the number given.
// Coordinates that are not finite numbers make no candidate.
class Plugin_create_point final : public Plugin_method
{
public:
    void set_parameters(Property_set&, const Character_tables*, const Field_index_map*) override { }
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;
};

} // namespace Vexa_runtimecore::Geocoding
