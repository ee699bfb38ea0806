#pragma once

// The generator trees of the default style's English length and duration
// strings, put together by hand as the template parser will build them:
//   DistanceLong  "#Distance(1) ({ } #DistanceUnits)"
//   DistanceShort "{< } #MinDistance(1) ({ } #DistanceUnits)"
//   TimeLong      "(#TotalHours(0) { hr }) (#RoundedMinutesOfHour(0) { min})"
//   TimeShort     "{< 1 min}"
// Shared by the tests and the benchmarks.

#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/directions/text/Constant_generator.h"
#include "network_analyst/directions/text/Distance_paramater.h"
#include "network_analyst/directions/text/Distance_units_token.h"
#include "network_analyst/directions/text/Min_distance_parameter.h"
#include "network_analyst/directions/text/Rounded_minutes_of_hour.h"
#include "network_analyst/directions/text/Sequence_generator.h"
#include "network_analyst/directions/text/Sign_token.h"
#include "network_analyst/directions/text/Total_hours.h"

#include <memory>
#include <utility>

namespace english_trees {

namespace Na = Vexa_runtimecore::Network_analyst;
using Generator = std::shared_ptr<Na::Text_generator>;
using Parts = Na::Sequence_generator<Na::Allow_empty>::Parts;

inline Generator rule(Parts parts)
{
    return std::make_shared<Na::Sequence_generator<Na::Allow_empty>>(std::move(parts));
}
inline Generator literal(const char* text)
{
    return std::make_shared<Na::Constant_generator>(text);
}

// "#DistanceUnits" over the default style's formatting units and the
// English unit names.
inline Generator distance_units()
{
    const auto style = Na::select_builtin_style("NA Plenar");
    Na::Distance_units_token::Strings strings {
        { "UnitFootNeutral", literal("ft") },
        { "UnitMileNeutral", literal("mi") },
        { "UnitMeterNeutral", literal("m") },
        { "UnitKilometerNeutral", literal("km") },
        { "UnitMileSingular", literal("mile") },
    };
    return std::make_shared<Na::Distance_units_token>(style->formatting.units, std::move(strings));
}

inline Generator distance_long()
{
    return rule({ std::make_shared<Na::Distance_paramater>(1), rule({ literal(" "), distance_units() }) });
}

inline Generator distance_short()
{
    return rule(
        { literal("< "), std::make_shared<Na::Min_distance_parameter>(1), rule({ literal(" "), distance_units() }) });
}

inline Parts time_long_parts()
{
    return { rule({ std::make_shared<Na::Total_hours>(0), literal(" hr ") }),
        rule({ std::make_shared<Na::Rounded_minutes_of_hour>(), literal(" min") }) };
}

inline Generator time_long()
{
    return rule(time_long_parts());
}

// "#Sign (#TotalHours(0) { hr }) (#RoundedMinutesOfHour(0) { min})".
inline Generator signed_time_long()
{
    Parts parts = time_long_parts();
    parts.insert(parts.begin(), std::make_shared<Na::Sign_token>());
    return rule(std::move(parts));
}

inline Generator time_short()
{
    return rule({ literal("< 1 min") });
}

} // namespace english_trees
