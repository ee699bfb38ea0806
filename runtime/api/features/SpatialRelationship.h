#pragma once

#include <QString>

namespace VexaRuntimeQt {

// How a query's geometry must relate to the features it selects.
enum SpatialRelationship : int {
    SpatialRelationshipContains = 0,
    SpatialRelationshipCrosses = 1,
    SpatialRelationshipEnvelopeIntersects = 2,
    SpatialRelationshipIndexIntersects = 3,
    SpatialRelationshipIntersects = 4,
    SpatialRelationshipOverlaps = 5,
    SpatialRelationshipTouches = 6,
    SpatialRelationshipWithin = 7,
};

// The REST literal ("vexaSpatialRelContains" ...); the empty text for any
// value outside 0 to 7.
QString spatialRelationshipToString(int relationship);
// Case-sensitive; a text that names no relationship gives Intersects.
SpatialRelationship spatialRelationshipFromString(const QString& text);

} // namespace VexaRuntimeQt
