/*
 * Turns the answers for the two travel directions into a verdict on a polyline row, and shifts a
 * point off a blocked stretch into an open one. Both functions work purely on their arguments and
 * keep no state; edge positions become feature positions through the caller's to_feature.
 */
#include "network_analyst/locations/direction_usability.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

Row_usability decide_row_usability(const Direction_check& along, const Direction_check& against,
    std::int32_t curb_approach, bool side_of_edge, double position)
{
    const bool along_ok = along.asked && along.ok;
    const bool against_ok = against.asked && against.ok;
    const bool along_position = along.asked && along.position >= 0;
    const bool against_position = against.asked && against.position >= 0;
    Row_usability result { along_ok || against_ok || along_position || against_position, side_of_edge, position };
    // Approach 1 with just along open gives false, with just against open true; approach 2 gives
    // the reverse. When both or neither are open, the side passed in stays.
    if ((curb_approach == 1 || curb_approach == 2) && along_ok != against_ok)
        result.side_of_edge = along_ok ? curb_approach == 2 : curb_approach == 1;
    if (against_position)
        result.position = against.position;
    else if (along_position)
        result.position = along.position;
    return result;
}

std::optional<double> position_off_blocked_stretch(
    double x, const Edge_stretch& at_start, const Edge_stretch& at_end, const std::function<double(double)>& to_feature)
{
    std::optional<double> a;
    std::optional<double> b;
    // An open stretch of 0 to 0.4 yields 0.396 before to_feature.
    if (at_start.first != at_start.second)
        a = to_feature(at_start.second - (at_start.second - at_start.first) / 100);
    if (at_end.first != at_end.second)
        b = to_feature(at_end.first + (at_end.second - at_end.first) / 100);
    // In feature positions A follows x on an edge against the digitized
    // direction; distances keep the nearer stretch chosen either way.
    if (a && b)
        return std::fabs(*b - x) > std::fabs(x - *a) ? a : b;
    return a ? a : b;
}

} // namespace Vexa_runtimecore::Network_analyst
