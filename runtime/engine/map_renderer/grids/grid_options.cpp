/*
 * Reads grid options as numbers, treating a missing key and a NaN or infinite value alike as not
 * given.
 */
#include "map_renderer/grids/grid_options.h"

#include "labeling/values/any_to_double.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

std::optional<double> option_number(const Grid_options& options, int key)
{
    const auto found = options.find(key);
    if (found == options.end())
        return std::nullopt;
    const double value = any_to_double(found->second);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> option_integer(const Grid_options& options, int key)
{
    const auto value = option_number(options, key);
    if (!value)
        return std::nullopt;
    // Clamping comes before the cast because converting an out-of-range double is undefined. -2.7
    // gives -2, and 3e9 gives 2147483647.
    return static_cast<std::int32_t>(std::clamp(std::trunc(*value), -2147483648.0, 2147483647.0));
}

} // namespace Vexa_runtimecore::Map_renderer
