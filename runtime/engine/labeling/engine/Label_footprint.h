#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "labeling/engine/Label_quad.h"

#include <optional>
#include <vector>

namespace Vexa_runtimecore::Labeling {

class Render_position_2D_;

// The measured text of a label as its footprint needs it, layout units: the
// origin offset and size of its box, its halo, and per visible glyph of a
// label that follows a line its box and whether it is white space.
struct Label_text_box
{
    struct Glyph
    {
        double x0 = 0;
        double y0 = 0;
        double x1 = 0;
        double y1 = 0;
        bool whitespace = false;
    };

    Geometry::Point_2D origin_offset;
    double width = 0;
    double height = 0;
    double halo = 0;
    std::vector<Glyph> glyphs;
};

// What a label covers on screen, for conflict tests: rotated rectangles (one
// for a straight label, one per glyph for a label along a line) and their
// envelope, all NaN without quads. Builders bring it into the period of a
// wrapping world whose right edge falls in [-W/2, W/2).
struct Label_footprint
{
    std::vector<Label_quad> quads;
    Geometry::Envelope_2D envelope;

    static Label_footprint from_baseline(
        Geometry::Point_2D p0, Geometry::Point_2D p1, double height, double wrap_width);
    static Label_footprint from_quads(const std::vector<Label_quad>& quads, double wrap_width);
    // Empty when consecutive glyphs that are not white space turn by more
    // than 22.5 degrees. `rotation` is the view's (cos, sin).
    static std::optional<Label_footprint> for_position(const Render_position_2D_& position, const Label_text_box& text,
        double scale, Geometry::Point_2D rotation, double wrap_width);

    void shift_x(double dx);
    // Every corner moves out along its diagonal by `distance`.
    void inflate(double distance, double wrap_width);

private:
    void update_envelope();
    void normalize(double wrap_width);
};

} // namespace Vexa_runtimecore::Labeling
