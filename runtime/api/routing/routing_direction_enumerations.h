#pragma once

// The maneuver and text kinds of turn-by-turn directions, with their
// routing-service literals and the local solver's codes.

#include <QString>

namespace VexaRuntimeQt {

enum RoutingManeuver : int {
    RoutingManeuverUnknown = 0,
    RoutingManeuverStop = 1,
    RoutingManeuverStraight = 2,
    RoutingManeuverBearLeft = 3,
    RoutingManeuverBearRight = 4,
    RoutingManeuverTurnLeft = 5,
    RoutingManeuverTurnRight = 6,
    RoutingManeuverSharpLeft = 7,
    RoutingManeuverSharpRight = 8,
    RoutingManeuverUTurn = 9,
    RoutingManeuverFerry = 10,
    RoutingManeuverRoundabout = 11,
    RoutingManeuverHighwayMerge = 12,
    RoutingManeuverHighwayExit = 13,
    RoutingManeuverHighwayChange = 14,
    RoutingManeuverForkCenter = 15,
    RoutingManeuverForkLeft = 16,
    RoutingManeuverForkRight = 17,
    RoutingManeuverDepart = 18,
    RoutingManeuverTripItem = 19,
    RoutingManeuverEndOfFerry = 20,
    RoutingManeuverRampRight = 21,
    RoutingManeuverRampLeft = 22,
    RoutingManeuverTurnLeftRight = 23,
    RoutingManeuverTurnRightLeft = 24,
    RoutingManeuverTurnRightRight = 25,
    RoutingManeuverTurnLeftLeft = 26,
    RoutingManeuverPedestrianRamp = 27,
    RoutingManeuverElevator = 28,
    RoutingManeuverEscalator = 29,
    RoutingManeuverStairs = 30,
    RoutingManeuverDoorPassage = 31,
};

enum DirectionsStringType : int {
    DirectionsStringTypeGeneral = 0,
    DirectionsStringTypeDepart = 1,
    DirectionsStringTypeArrive = 2,
    DirectionsStringTypeLength = 3,
    DirectionsStringTypeTime = 4,
    DirectionsStringTypeSummary = 5,
    DirectionsStringTypeTimeWindow = 6,
    DirectionsStringTypeViolationTime = 7,
    DirectionsStringTypeWaitTime = 8,
    DirectionsStringTypeServiceTime = 9,
    DirectionsStringTypeEstimatedArrivalTime = 10,
    DirectionsStringTypeCumulativeLength = 11,
    DirectionsStringTypeStreetName = 12,
    DirectionsStringTypeAltName = 13,
    DirectionsStringTypeBranch = 14,
    DirectionsStringTypeToward = 15,
    DirectionsStringTypeCrossStreet = 16,
    DirectionsStringTypeExit = 17,
};

// "" outside 0 to 31.
QString maneuver_to_rest_string(int maneuver);
// Exact, letter case included; Unknown for any other text.
RoutingManeuver maneuver_from_rest_string(const QString& text);
// The solver's codes 1 to 31 are the same maneuvers; others are Unknown.
RoutingManeuver maneuver_from_solver_code(int code);

// "" outside 0 to 17.
QString directions_string_type_to_rest_string(int type);
// Letter case ignored; General for any other text.
DirectionsStringType directions_string_type_from_rest_string(const QString& text);
// The solver's codes 1 to 17 are the same types; others are General.
DirectionsStringType directions_string_type_from_solver_code(int code);

} // namespace VexaRuntimeQt
