#pragma once

#include "geocoding/common/Plugin_method.h"
#include "geocoding/methods/Street_offset_parameters.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Geocoding {

// "GenerateHousesFromRange"(location, search distance, street feature): the
// house number of the street's range whose address point lies nearest to the
// location, as a new candidate at that point ("House", "Pct_along" 0 to 1,
// "Distance", "X", "Y"), when it lies within the search distance. Reverse
// geocoding calls it once for each street near the location.
class Plugin_generate_houses_from_range final : public Plugin_method
{
public:
    // "FromField", "ToField" and "SideField" must name fields of the field map
    // (Invalid_locator_properties_exception otherwise).
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

private:
    Street_offset_parameters offsets;
    bool is_geographic = true;
    std::int32_t from_field_index = -1;
    std::int32_t to_field_index = -1;
    std::int32_t side_field_index = -1;
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference;
};

} // namespace Vexa_runtimecore::Geocoding
