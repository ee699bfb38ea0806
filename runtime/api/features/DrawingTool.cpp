/*
 * Converts drawing tool codes to their wire texts and back through one shared table, with
 * DrawingToolNoTool as the answer for whatever the table lacks.
 */
#include "features/DrawingTool.h"

#include "vocabulary/value_text_table.h"

namespace VexaRuntimeQt {

namespace {

// Both directions search this table, so a new enumerator needs a row here; without one it is
// written as the text of DrawingToolNoTool and its own text cannot be read back.
constexpr Value_text drawing_tool_texts[] = {
    { DrawingToolAutoCompletePolygon, "vexaFeatureEditToolAutoCompletePolygon" },
    { DrawingToolCircle, "vexaFeatureEditToolCircle" },
    { DrawingToolDownArrow, "vexaFeatureEditToolDownArrow" },
    { DrawingToolEllipse, "vexaFeatureEditToolEllipse" },
    { DrawingToolFreehand, "vexaFeatureEditToolFreehand" },
    { DrawingToolLeftArrow, "vexaFeatureEditToolLeftArrow" },
    { DrawingToolLine, "vexaFeatureEditToolLine" },
    { DrawingToolNoTool, "vexaFeatureEditToolNone" },
    { DrawingToolPoint, "vexaFeatureEditToolPoint" },
    { DrawingToolPolygon, "vexaFeatureEditToolPolygon" },
    { DrawingToolRectangle, "vexaFeatureEditToolRectangle" },
    { DrawingToolRightArrow, "vexaFeatureEditToolRightArrow" },
    { DrawingToolText, "vexaFeatureEditToolText" },
    { DrawingToolTriangle, "vexaFeatureEditToolTriangle" },
    { DrawingToolUpArrow, "vexaFeatureEditToolUpArrow" },
};

} // namespace

QString drawing_tool_to_text(int tool)
{
    const QString text = text_of(drawing_tool_texts, tool);
    // Code 15 has no row, so its lookup is empty and the result is "vexaFeatureEditToolNone".
    return text.isEmpty() ? text_of(drawing_tool_texts, DrawingToolNoTool) : text;
}

DrawingTool drawing_tool_from_text(const QString& text)
{
    // The cast holds because the values in the table and the fallback are all DrawingTool
    // enumerators.
    return static_cast<DrawingTool>(value_of(drawing_tool_texts, text, DrawingToolNoTool));
}

} // namespace VexaRuntimeQt
