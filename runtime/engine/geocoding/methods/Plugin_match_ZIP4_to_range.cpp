/*
 * Scores a number against a low and a high end and reports the matched number on the context, if
 * there is one. Outside the range it borrows the empirical score of the house matching.
 */
#include "geocoding/methods/Plugin_match_ZIP4_to_range.h"

#include "geocoding/common/Property_set.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/Plugin_match_house_to_range.h"
#include "geocoding/methods/method_arguments.h"

namespace Vexa_runtimecore::Geocoding {

void Plugin_match_ZIP4_to_range::set_parameters(Property_set&, const Character_tables*, const Field_index_map*) { }

void Plugin_match_ZIP4_to_range::evaluate(Value_buffer& arguments, Property_set* context, Variant& result)
{
    result = Variant(0.0);
    require_argument_count(arguments, 3);
    const std::int32_t z = read_argument(arguments, 0).to_int();
    const std::int32_t low = read_argument(arguments, 1).to_int();
    const std::int32_t high = read_argument(arguments, 2).to_int();
    std::int32_t matched = z;
    if (low <= z && z <= high) {
        result = Variant(1.0);
    } else {
        // With 5 against 10 to 20, matched is 10 and the score is 0.25 * (1 - 5 / 10010), about
        // 0.2499.
        matched = z < low ? low : high;
        result = Variant(empirical_distance_score(z, matched));
    }
    if (context)
        context->set_property("ZIP4", Variant::make_int(matched));
}

} // namespace Vexa_runtimecore::Geocoding
