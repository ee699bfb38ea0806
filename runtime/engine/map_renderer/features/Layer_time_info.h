#pragma once

#include "map_renderer/display/Time_extent.h"

#include <string>

namespace Vexa_runtimecore::Common {
class JSON_object;
}

namespace Vexa_runtimecore::Map_renderer {

// The attribute fields that carry a feature's start and end time, and the
// where clause that keeps the features whose time span overlaps an extent.
// Field values are Julian days, as the geodatabase stores dates.
class Layer_time_info
{
public:
    // Takes "startTimeField" and "endTimeField" when they are strings; any
    // other value leaves that name as it was.
    void read_time_fields(const Common::JSON_object& time_info);

    // Empty when no name is known or the extent is open at both ends. The
    // names come from service JSON, so they enter the SQL quoted; the
    // bounds are exact fractional Julian days, since a day starts at noon
    // and a whole-day figure would move the filter by up to a day.
    std::string time_where_clause(const Time_extent& extent) const;

    const std::string& start_time_field() const { return start_time_field_; }
    const std::string& end_time_field() const { return end_time_field_; }

private:
    std::string start_time_field_;
    std::string end_time_field_;
};

} // namespace Vexa_runtimecore::Map_renderer
