#pragma once

namespace VexaRuntimeQt {

// The coordinate notations CoordinateConversion writes and reads.
enum CoordinateNotation : int {
    CoordinateNotationMgrs = 0,
    CoordinateNotationDecimalDegrees = 1,
    CoordinateNotationDegreesDecimalMinutes = 2,
    CoordinateNotationDegreesMinutesSeconds = 3,
    CoordinateNotationGars = 4,
    CoordinateNotationGeoref = 5,
    CoordinateNotationUsng = 6,
    CoordinateNotationUtm = 7,
};

} // namespace VexaRuntimeQt
