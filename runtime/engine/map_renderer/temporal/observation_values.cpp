/*
 * Reads times from graphics and turns a std::logic_error, the base of std::invalid_argument and
 * std::out_of_range, into no value or a default extent.
 */
#include "map_renderer/temporal/observation_values.h"

#include "map_renderer/graphic/Graphic_2D.h"

#include <stdexcept>

namespace Vexa_runtimecore::Map_renderer {

std::optional<std::int64_t> observation_time(const Graphic_base& graphic, const std::string& field)
{
    if (field.empty())
        return 0;
    try {
        // Only logic errors are caught; an exception of another kind still reaches the caller.
        return graphic.attribute(field).to_int64();
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
}

Time_extent observation_time_extent(
    const Graphic_2D& graphic, const std::string& start_field, const std::string& end_field, std::int64_t offset)
{
    try {
        return graphic.time_extent(start_field, end_field, offset);
    } catch (const std::logic_error&) {
        return {};
    }
}

} // namespace Vexa_runtimecore::Map_renderer
