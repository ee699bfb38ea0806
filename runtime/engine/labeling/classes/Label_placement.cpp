/*
 * Turns the placement texts of layer JSON into numeric placement codes, and gives the priority
 * number that goes with a kind and a placement. The text lookup walks a fixed table and takes the
 * first exact, case-sensitive match. Both functions depend only on their arguments and share no
 * state.
 */
#include "labeling/classes/Label_placement.h"

namespace Vexa_runtimecore::Labeling {

namespace {

struct Placement_literal
{
    const char* text;
    Label_placement placement;
};

// The codes jump from 8 to 11: placements 9 and 10 have no literal here, so a text can never
// select them.
constexpr Placement_literal placement_literals[] = {
    { "vexaServerPointLabelPlacementCenterRight", 0 },
    { "vexaServerPointLabelPlacementAboveRight", 1 },
    { "vexaServerPointLabelPlacementAboveCenter", 2 },
    { "vexaServerPointLabelPlacementAboveLeft", 3 },
    { "vexaServerPointLabelPlacementCenterLeft", 4 },
    { "vexaServerPointLabelPlacementBelowLeft", 5 },
    { "vexaServerPointLabelPlacementBelowCenter", 6 },
    { "vexaServerPointLabelPlacementBelowRight", 7 },
    { "vexaServerPointLabelPlacementCenterCenter", 8 },
    { "vexaServerLinePlacementAboveAfter", 11 },
    { "vexaServerLinePlacementAboveAlong", 12 },
    { "vexaServerLinePlacementAboveBefore", 13 },
    { "vexaServerLinePlacementAboveStart", 14 },
    { "vexaServerLinePlacementAboveEnd", 15 },
    { "vexaServerLinePlacementBelowAfter", 16 },
    { "vexaServerLinePlacementBelowAlong", 17 },
    { "vexaServerLinePlacementBelowBefore", 18 },
    { "vexaServerLinePlacementBelowStart", 19 },
    { "vexaServerLinePlacementBelowEnd", 20 },
    { "vexaServerLinePlacementCenterAfter", 21 },
    { "vexaServerLinePlacementCenterAlong", 22 },
    { "vexaServerLinePlacementCenterBefore", 23 },
    { "vexaServerLinePlacementCenterStart", 24 },
    { "vexaServerLinePlacementCenterEnd", 25 },
    { "vexaServerPolygonPlacementAlwaysHorizontal", 26 },
};

} // namespace

Label_placement label_placement_from_string(std::string_view text)
{
    for (const auto& literal : placement_literals) {
        if (text == literal.text)
            return literal.placement;
    }
    // A caller can't tell this fallback from a real match, since the above-right literal also
    // gives 1.
    return 1;
}

std::int32_t default_priority(std::int32_t kind, Label_placement placement)
{
    switch (kind) {
    case 0:
        // Kind 0 alone looks at the placement: 8 gives 12, 22 gives 15 and 26 gives 18. A negative
        // placement passes the first test too and gives 12.
        return placement <= 10 ? 12 : (is_line_placement(placement) ? 15 : 18);
    case 1:
        return 100;
    case 2:
        return 25;
    case 3:
        return 15;
    case 4:
        return 5;
    case 5:
        return 0;
    default:
        return 15;
    }
}

} // namespace Vexa_runtimecore::Labeling
