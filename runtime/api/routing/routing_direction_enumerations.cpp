/*
 * Maps maneuvers and direction text kinds between enumerators, service literals and the local
 * solver's codes. Each table is indexed by enumerator value, and the solver's codes are the same
 * numbers, so a code needs only a range test before it is cast. Input that matches nothing becomes
 * Unknown or General, both of which are 0.
 */
#include "routing/routing_direction_enumerations.h"

#include <QLatin1String>

#include <iterator>

namespace VexaRuntimeQt {

namespace {

// The position is the enumerator's value, so "vexaDMTUTurn" has to stay at 9. A literal put in the
// middle would shift the ones after it, in writing and in reading.
constexpr const char* maneuver_literals[] = { "vexaDMTUnknown", "vexaDMTStop", "vexaDMTStraight",
    "vexaDMTBearLeft", "vexaDMTBearRight", "vexaDMTTurnLeft", "vexaDMTTurnRight", "vexaDMTSharpLeft",
    "vexaDMTSharpRight", "vexaDMTUTurn", "vexaDMTFerry", "vexaDMTRoundabout", "vexaDMTHighwayMerge",
    "vexaDMTHighwayExit", "vexaDMTHighwayChange", "vexaDMTForkCenter", "vexaDMTForkLeft", "vexaDMTForkRight",
    "vexaDMTDepart", "vexaDMTTripItem", "vexaDMTEndOfFerry", "vexaDMTRampRight", "vexaDMTRampLeft",
    "vexaDMTTurnLeftRight", "vexaDMTTurnRightLeft", "vexaDMTTurnRightRight", "vexaDMTTurnLeftLeft",
    "vexaDMTPedestrianRamp", "vexaDMTElevator", "vexaDMTEscalator", "vexaDMTStairs", "vexaDMTDoorPassage" };

constexpr const char* string_type_literals[] = { "vexaDSTGeneral", "vexaDSTDepart", "vexaDSTArrive",
    "vexaDSTLength", "vexaDSTTime", "vexaDSTSummary", "vexaDSTTimeWindow", "vexaDSTViolationTime",
    "vexaDSTWaitTime", "vexaDSTServiceTime", "vexaDSTEstimatedArrivalTime", "vexaDSTCumulativeLength",
    "vexaDSTStreetName", "vexaDSTAltName", "vexaDSTBranch", "vexaDSTToward", "vexaDSTCrossStreet",
    "vexaDSTExit" };

// The limits come from the tables, 32 and 18 entries, so they grow with them.
constexpr int maneuver_count = int(std::size(maneuver_literals));
constexpr int string_type_count = int(std::size(string_type_literals));

} // namespace

QString maneuver_to_rest_string(int maneuver)
{
    return maneuver >= 0 && maneuver < maneuver_count ? QLatin1String(maneuver_literals[maneuver]) : QString();
}

RoutingManeuver maneuver_from_rest_string(const QString& text)
{
    for (int i = 0; i < maneuver_count; ++i) {
        if (text == QLatin1String(maneuver_literals[i]))
            return RoutingManeuver(i);
    }
    return RoutingManeuverUnknown;
}

RoutingManeuver maneuver_from_solver_code(int code)
{
    // Code 31 is a door passage, while 32 and -1 become Unknown; 0 fails the test but ends as
    // Unknown just the same.
    return code >= 1 && code < maneuver_count ? RoutingManeuver(code) : RoutingManeuverUnknown;
}

QString directions_string_type_to_rest_string(int type)
{
    return type >= 0 && type < string_type_count ? QLatin1String(string_type_literals[type]) : QString();
}

DirectionsStringType directions_string_type_from_rest_string(const QString& text)
{
    for (int i = 0; i < string_type_count; ++i) {
        // Unlike the maneuver search, this one ignores letter case: "VEXADSTEXIT" gives Exit, 17.
        if (text.compare(QLatin1String(string_type_literals[i]), Qt::CaseInsensitive) == 0)
            return DirectionsStringType(i);
    }
    return DirectionsStringTypeGeneral;
}

DirectionsStringType directions_string_type_from_solver_code(int code)
{
    // 17 is the last code accepted; 18 already gives General.
    return code >= 1 && code < string_type_count ? DirectionsStringType(code) : DirectionsStringTypeGeneral;
}

} // namespace VexaRuntimeQt
