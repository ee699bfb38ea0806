#include "map_renderer/features/Layer_time_info.h"

#include "common/json/JSON_object.h"
#include "common/json/JSON_string.h"
#include "common/text/number_text.h"
#include "geodatabase/names/identifiers.h"
#include "map_renderer/features/service_layer_json.h"

#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace Layer_time_info_text {

void read_string_member(const Common::JSON_object& object, const char* name, std::string& out)
{
    if (!has_member(object, name))
        return;
    const auto& value = object.get_value(name);
    if (value && value->get_type() == Common::value_string)
        out = static_cast<const Common::JSON_string&>(*value).value();
}

// Milliseconds since 1970 as a Julian day, which begins at noon.
void append_julian_day(std::int64_t milliseconds, std::string& out)
{
    Common::append_shortest_double(static_cast<double>(milliseconds) / 86400000.0 + 2440587.5, out);
}

} // namespace Layer_time_info_text

void Layer_time_info::read_time_fields(const Common::JSON_object& time_info)
{
    Layer_time_info_text::read_string_member(time_info, "startTimeField", start_time_field_);
    Layer_time_info_text::read_string_member(time_info, "endTimeField", end_time_field_);
}

std::string Layer_time_info::time_where_clause(const Time_extent& extent) const
{
    const bool open_start = extent.start == std::numeric_limits<std::int64_t>::min();
    const bool open_end = extent.end == std::numeric_limits<std::int64_t>::max();
    if ((start_time_field_.empty() && end_time_field_.empty()) || (open_start && open_end))
        return {};
    const std::string start_field
        = Geodatabase::quote_identifier(start_time_field_.empty() ? end_time_field_ : start_time_field_);
    const std::string end_field
        = Geodatabase::quote_identifier(end_time_field_.empty() ? start_time_field_ : end_time_field_);
    // A feature passes when it ends after the extent starts and starts
    // before the extent ends.
    std::string ends_after;
    if (!open_start) {
        ends_after = end_field + " > ";
        Layer_time_info_text::append_julian_day(extent.start, ends_after);
    }
    std::string starts_before;
    if (!open_end) {
        starts_before = start_field + " < ";
        Layer_time_info_text::append_julian_day(extent.end, starts_before);
    }
    if (open_end)
        return ends_after;
    if (open_start)
        return starts_before;
    return "(" + ends_after + ") AND (" + starts_before + ")";
}

} // namespace Vexa_runtimecore::Map_renderer
