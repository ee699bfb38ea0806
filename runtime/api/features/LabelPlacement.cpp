/*
 * Translates label placements between integer codes and the service's texts through one array
 * whose index is the code. Reading searches the array and writing indexes it, so its order must
 * follow the enum's values. LabelPlacementUnknown is at once the array's size, the result for
 * unmatched text and the first code past the valid range.
 */
#include "features/LabelPlacement.h"

#include "vocabulary/latin1_literal.h"

#include <array>

namespace VexaRuntimeQt {

namespace {

// By value, 0 to 24.
constexpr std::array<QLatin1String, LabelPlacementUnknown> placement_texts {
    "vexaServerPointLabelPlacementAboveCenter"_latin1,
    "vexaServerPointLabelPlacementAboveLeft"_latin1,
    "vexaServerPointLabelPlacementAboveRight"_latin1,
    "vexaServerPointLabelPlacementBelowCenter"_latin1,
    "vexaServerPointLabelPlacementBelowLeft"_latin1,
    "vexaServerPointLabelPlacementBelowRight"_latin1,
    "vexaServerPointLabelPlacementCenterCenter"_latin1,
    "vexaServerPointLabelPlacementCenterLeft"_latin1,
    "vexaServerPointLabelPlacementCenterRight"_latin1,
    "vexaServerLinePlacementAboveAfter"_latin1,
    "vexaServerLinePlacementAboveAlong"_latin1,
    "vexaServerLinePlacementAboveBefore"_latin1,
    "vexaServerLinePlacementAboveStart"_latin1,
    "vexaServerLinePlacementAboveEnd"_latin1,
    "vexaServerLinePlacementBelowAfter"_latin1,
    "vexaServerLinePlacementBelowAlong"_latin1,
    "vexaServerLinePlacementBelowBefore"_latin1,
    "vexaServerLinePlacementBelowStart"_latin1,
    "vexaServerLinePlacementBelowEnd"_latin1,
    "vexaServerLinePlacementCenterAfter"_latin1,
    "vexaServerLinePlacementCenterAlong"_latin1,
    "vexaServerLinePlacementCenterBefore"_latin1,
    "vexaServerLinePlacementCenterStart"_latin1,
    "vexaServerLinePlacementCenterEnd"_latin1,
    "vexaServerPolygonPlacementAlwaysHorizontal"_latin1,
};

// This text is not in the table, so reading it back gives 25 and an unknown placement survives a
// round trip.
constexpr QLatin1String unknown_text { "default"_latin1 };

} // namespace

int label_placement_from_text(const QString& text)
{
    // The index of the match is the code: "vexaServerLinePlacementAboveAfter" stands at index 9
    // and gives 9. Raising LabelPlacementUnknown without adding a text would leave an empty entry
    // at the end, which empty input would then match.
    for (std::size_t i = 0; i < placement_texts.size(); ++i)
        if (text == placement_texts[i])
            return static_cast<int>(i);
    return LabelPlacementUnknown;
}

QString label_placement_text(int placement)
{
    // Keeps the index within 0 to 24; a negative code would otherwise turn into a huge unsigned
    // index.
    if (placement < 0 || placement >= LabelPlacementUnknown)
        return unknown_text;
    return placement_texts[static_cast<std::size_t>(placement)];
}

} // namespace VexaRuntimeQt
