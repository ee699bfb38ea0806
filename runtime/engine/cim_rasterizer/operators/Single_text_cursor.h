#pragma once

#include "cim_rasterizer/operators/Text_transformation_cursor.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Text layout alignment codes the text placements report.
namespace Text_alignment {
constexpr int unset = -1;
constexpr int left = 0;
constexpr int center = 1;
constexpr int right = 2;
constexpr int top = 0;
constexpr int bottom = 3;
} // namespace Text_alignment

// A text cursor that yields one text: its anchor, alignments and
// transformation, set up by the placement at creation; an alignment left
// unset keeps the caller's.
class Single_text_cursor : public Text_transformation_cursor
{
public:
    std::shared_ptr<Geometry::Transformation_2D> next(
        Geometry::Point_2D& position, int& horizontal_alignment, int& vertical_alignment) override;

protected:
    // Yields nothing until `place` is called.
    Single_text_cursor() = default;

    // Makes the one text ready, at `anchor`.
    void place(const Geometry::Point_2D& anchor)
    {
        anchor_ = anchor;
        ready_ = true;
    }
    // Reports the alignments and the anchor.
    void report(Geometry::Point_2D& position, int& horizontal_alignment, int& vertical_alignment) const;

    int horizontal_ = Text_alignment::unset;
    int vertical_ = Text_alignment::unset;

private:
    Geometry::Point_2D anchor_;
    bool ready_ = false;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
