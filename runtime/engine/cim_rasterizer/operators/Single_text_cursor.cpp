/*
 * Gives out its one text through next(), which returns null before place() and again once the text
 * was taken.
 */
#include "cim_rasterizer/operators/Single_text_cursor.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Single_text_cursor::report(Geometry::Point_2D& position, int& horizontal_alignment, int& vertical_alignment) const
{
    position = anchor_;
    if (horizontal_ != Text_alignment::unset)
        horizontal_alignment = horizontal_;
    if (vertical_ != Text_alignment::unset)
        vertical_alignment = vertical_;
}

std::shared_ptr<Geometry::Transformation_2D> Single_text_cursor::next(
    Geometry::Point_2D& position, int& horizontal_alignment, int& vertical_alignment)
{
    if (!ready_)
        return nullptr;
    // The second call therefore ends the cursor, until another place() makes a text ready again.
    ready_ = false;
    report(position, horizontal_alignment, vertical_alignment);
    return transformation;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
