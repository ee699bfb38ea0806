#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The drawing tool an editor offers for a feature template.
enum DrawingTool : int {
    DrawingToolAutoCompletePolygon = 0,
    DrawingToolCircle = 1,
    DrawingToolDownArrow = 2,
    DrawingToolEllipse = 3,
    DrawingToolFreehand = 4,
    DrawingToolLeftArrow = 5,
    DrawingToolLine = 6,
    DrawingToolNoTool = 7,
    DrawingToolPoint = 8,
    DrawingToolPolygon = 9,
    DrawingToolRectangle = 10,
    DrawingToolRightArrow = 11,
    DrawingToolText = 12,
    DrawingToolTriangle = 13,
    DrawingToolUpArrow = 14,
};

// The wire literal ("vexaFeatureEditToolCircle" ...); any code outside the
// list gives "vexaFeatureEditToolNone".
QString drawing_tool_to_text(int tool);
// Case-sensitive; any other text gives NoTool.
DrawingTool drawing_tool_from_text(const QString& text);

} // namespace VexaRuntimeQt
