#pragma once

#include "geocoding/common/Plugin_method.h"
#include "geocoding/methods/Street_offset_parameters.h"

namespace Vexa_runtimecore::Geocoding {

// "Interpolate"(street shape, percentage along, side[, side offset[, end
// offset]]): the address point at that percentage of the street's usable
// stretch, moved off the centre line to the side. An empty percentage is the
// middle; the offsets given as arguments are in locator units already.
class Plugin_interpolate final : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

private:
    Street_offset_parameters offsets;
    bool is_geographic = true;
};

} // namespace Vexa_runtimecore::Geocoding
