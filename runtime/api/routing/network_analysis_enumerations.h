#pragma once

// The choices of a network-analysis request and their routing-service
// literals. Reading compares the whole text, letter case included; a text
// that names no member gives the server default (the standard output type
// for DirectionsOutputType, which has none).

#include <QString>

namespace VexaRuntimeQt {

enum DirectionsLengthUnit : int {
    DirectionsLengthUnitFeet = 0,
    DirectionsLengthUnitKilometers = 1,
    DirectionsLengthUnitMeters = 2,
    DirectionsLengthUnitMiles = 3,
    DirectionsLengthUnitNauticalMiles = 4,
    DirectionsLengthUnitYards = 5,
    DirectionsLengthUnitServerDefault = 6,
};

enum DirectionsOutputType : int {
    DirectionsOutputTypeComplete = 0,
    DirectionsOutputTypeCompleteNoEvents = 1,
    DirectionsOutputTypeInstructionsOnly = 2,
    DirectionsOutputTypeStandard = 3,
    DirectionsOutputTypeSummaryOnly = 4,
};

enum NAOutputLine : int {
    NAOutputLineNoLine = 0,
    NAOutputLineStraight = 1,
    NAOutputLineTrueShape = 2,
    NAOutputLineTrueShapeWithMeasure = 3,
    NAOutputLineServerDefault = 4,
};

enum NAOutputPolygon : int {
    NAOutputPolygonNoOutput = 0,
    NAOutputPolygonSimplified = 1,
    NAOutputPolygonDetailed = 2,
    NAOutputPolygonServerDefault = 3,
};

enum NATimeOfDayUsage : int {
    NATimeOfDayUsageStartTime = 0,
    NATimeOfDayUsageEndTime = 1,
    NATimeOfDayUsageNotUsed = 2,
    NATimeOfDayUsageServerDefault = 3,
};

enum NATravelDirection : int {
    NATravelDirectionFromFacility = 0,
    NATravelDirectionToFacility = 1,
    NATravelDirectionServerDefault = 2,
};

// The literal of NoBackTrack is "vexaNFSBNoBacktrack", lower-case t.
enum UTurnRestriction : int {
    UTurnRestrictionAllowBacktrack = 0,
    UTurnRestrictionAtDeadEndsOnly = 1,
    UTurnRestrictionNoBackTrack = 2,
    UTurnRestrictionAtDeadEndsAndIntersections = 3,
    UTurnRestrictionServerDefault = 4,
};

// Out of range: "default" for the length unit and the time-of-day usage,
// "vexaDOTStandard" for the output type, the empty text for the others.
QString to_rest_string(DirectionsLengthUnit value);
QString to_rest_string(DirectionsOutputType value);
QString to_rest_string(NAOutputLine value);
QString to_rest_string(NAOutputPolygon value);
QString to_rest_string(NATimeOfDayUsage value);
QString to_rest_string(NATravelDirection value);
QString to_rest_string(UTurnRestriction value);

DirectionsLengthUnit directions_length_unit_from_rest_string(const QString& text);
// "default" is no literal here: it reads as the standard output type.
DirectionsOutputType directions_output_type_from_rest_string(const QString& text);
NAOutputLine output_line_from_rest_string(const QString& text);
NAOutputPolygon output_polygon_from_rest_string(const QString& text);
NATimeOfDayUsage time_of_day_usage_from_rest_string(const QString& text);
NATravelDirection travel_direction_from_rest_string(const QString& text);
UTurnRestriction u_turn_restriction_from_rest_string(const QString& text);

} // namespace VexaRuntimeQt
