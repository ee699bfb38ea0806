#pragma once

#include <QString>

namespace VexaRuntimeQt {

// Where a label class places its labels.
enum LabelPlacement : int {
    LabelPlacementPointAboveCenter = 0,
    LabelPlacementPointAboveLeft = 1,
    LabelPlacementPointAboveRight = 2,
    LabelPlacementPointBelowCenter = 3,
    LabelPlacementPointBelowLeft = 4,
    LabelPlacementPointBelowRight = 5,
    LabelPlacementPointCenterCenter = 6,
    LabelPlacementPointCenterLeft = 7,
    LabelPlacementPointCenterRight = 8,
    LabelPlacementLineAboveAfter = 9,
    LabelPlacementLineAboveAlong = 10,
    LabelPlacementLineAboveBefore = 11,
    LabelPlacementLineAboveStart = 12,
    LabelPlacementLineAboveEnd = 13,
    LabelPlacementLineBelowAfter = 14,
    LabelPlacementLineBelowAlong = 15,
    LabelPlacementLineBelowBefore = 16,
    LabelPlacementLineBelowStart = 17,
    LabelPlacementLineBelowEnd = 18,
    LabelPlacementLineCenterAfter = 19,
    LabelPlacementLineCenterAlong = 20,
    LabelPlacementLineCenterBefore = 21,
    LabelPlacementLineCenterStart = 22,
    LabelPlacementLineCenterEnd = 23,
    LabelPlacementPolygonAboveCenter = 24,
    LabelPlacementUnknown = 25
};

// The placement the service's text names, exact and case-sensitive; 25 for
// any other text.
int label_placement_from_text(const QString& text);
// The service's text of a placement; "default" for 25 and any other value.
QString label_placement_text(int placement);

} // namespace VexaRuntimeQt
