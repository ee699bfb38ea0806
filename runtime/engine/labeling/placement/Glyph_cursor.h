#pragma once

#include "geometry/base/Point_2D.h"
#include "labeling/engine/Glyph_placement.h"
#include "labeling/engine/Label_quad.h"
#include "labeling/placement/Path_walker.h"

#include <optional>

namespace Vexa_runtimecore::Map_renderer {
struct Glyph_record;
}

namespace Vexa_runtimecore::Labeling {

// Lays the glyphs of one label along a part, one at a time, where its walker
// stands: each glyph turned to the part's tangent times the reading sign,
// its baseline the baseline offset to the left of the part. Where a bend
// makes a glyph overlap the one placed before it, the glyph is pushed on by
// a tenth of its advance, at most five tries.
class Glyph_cursor
{
public:
    // `reading_sign` +1 reads along the part, -1 against it;
    // `walking_sign` is the way the walker moves from glyph to glyph.
    Glyph_cursor(Path_walker walker, double unit_size, Geometry::Point_2D anchor, int reading_sign, int walking_sign);

    Path_walker& walker() { return walker_; }
    // Screen units, positive to the left of the reading direction.
    void set_baseline_offset(double offset) { baseline_offset_ = offset; }

    // The glyph's placement relative to the anchor in layout units, or
    // nothing when it still overlaps its predecessor after five tries. The
    // first glyph of a line of text is tested against nothing.
    std::optional<Glyph_placement> place(const Map_renderer::Glyph_record& glyph, bool first_on_line);

private:
    Path_walker walker_;
    double unit_size_;
    Geometry::Point_2D anchor_;
    int reading_sign_;
    int walking_sign_;
    double baseline_offset_ = 0;
    Label_quad previous_quad_ {};
    Geometry::Point_2D previous_direction_;
};

} // namespace Vexa_runtimecore::Labeling
