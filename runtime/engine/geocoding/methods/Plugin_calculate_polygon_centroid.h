#pragma once

#include "geocoding/common/Plugin_method.h"

namespace Vexa_runtimecore::Geocoding {

// "CalculatePolygonCentroid"(geometry): a point at the middle of the shape's
// envelope (which can lie outside the shape), the point itself for a point,
// nothing for an empty shape.
class Plugin_calculate_polygon_centroid final : public Plugin_method
{
public:
    // Checks that a given "Locator.SpatialReference" is one; the middle of
    // an envelope needs none.
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;
};

} // namespace Vexa_runtimecore::Geocoding
