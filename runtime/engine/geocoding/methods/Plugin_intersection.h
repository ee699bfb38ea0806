#pragma once

#include "geocoding/common/Plugin_method.h"

namespace Vexa_runtimecore::Geocoding {

// "Intersection"(first street list, second street list): one candidate for
// every pair of a first-list and a second-list street that share an end
// vertex, at that vertex, named "A & B" with the mean of their scores. Each
// street that takes part gets "Pct_along", 0 at its first vertex and 100 at
// its last. Any number of streets may end at one junction.
class Plugin_intersection final : public Plugin_method
{
public:
    void set_parameters(Property_set&, const Character_tables*, const Field_index_map*) override { }
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;
};

} // namespace Vexa_runtimecore::Geocoding
