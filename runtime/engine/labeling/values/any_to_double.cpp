/*
 * Forwards to Variant::to_double and turns its two text-parsing exceptions, no leading number and
 * out of range, into NaN.
 */
#include "labeling/values/any_to_double.h"

#include <limits>
#include <stdexcept>

namespace Vexa_runtimecore::Map_renderer {

double any_to_double(const Variant& value)
{
    try {
        return value.to_double();
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) { }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace Vexa_runtimecore::Map_renderer
