#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

// What the traversability test answered for one direction of travel along
// a feature: not asked (the bearing ruled the direction out), or whether it
// can be travelled and the position it gave (-1 none).
struct Direction_check
{
    bool asked = false;
    bool ok = false;
    double position = -1;
};

// Whether a polyline row can hold the point, with the side of edge and
// position it then takes.
struct Row_usability
{
    bool usable = false;
    bool side_of_edge = false;
    double position = -1;
};

// With curb approach 1 or 2 and exactly one direction open, the side of
// edge is set so that the approach travels the open direction; a position a
// check gave replaces the nearest one (the against one when both gave one).
Row_usability decide_row_usability(const Direction_check& along, const Direction_check& against,
    std::int32_t curb_approach, bool side_of_edge, double position);

// A stretch of a directed edge in edge positions (from, to).
using Edge_stretch = std::pair<double, double>;

// Moves a point at feature position x off a blocked stretch of a directed
// edge: into the open stretch at the edge's start (A, 1/100 of that stretch
// before its end) or at its end (B, 1/100 after its start), each turned
// into a feature position by to_feature; A when B lies farther from x than
// A does, else B (distances, so that the nearer stretch wins on the
// against direction too). Empty stretches are not open; none when neither is.
std::optional<double> position_off_blocked_stretch(double x, const Edge_stretch& at_start, const Edge_stretch& at_end,
    const std::function<double(double)>& to_feature);

} // namespace Vexa_runtimecore::Network_analyst
