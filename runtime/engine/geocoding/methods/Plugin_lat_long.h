#pragma once

#include "geocoding/common/Plugin_method.h"

namespace Vexa_runtimecore::Geocoding {

// "LatLongPlugin"(longitude text, unread, latitude text): a candidate at the
// point the two degree texts give (see parse_angle_text). An empty text or a
// value beyond ±180 (longitude) or ±90 (latitude), or not a number at all,
// fails with the engine's internal error.
class Plugin_lat_long final : public Plugin_method
{
public:
    void set_parameters(Property_set&, const Character_tables*, const Field_index_map*) override { }
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;
};

} // namespace Vexa_runtimecore::Geocoding
