#pragma once

namespace Vexa_runtimecore::Labeling {

// Where one visible glyph of a label that follows a line sits: its origin
// relative to the label's point and the unit direction of its baseline.
struct Glyph_placement
{
    double x = 0;
    double y = 0;
    double dx = 1;
    double dy = 0;

    bool operator==(const Glyph_placement& other) const
    {
        return x == other.x && y == other.y && dx == other.dx && dy == other.dy;
    }
    bool operator!=(const Glyph_placement& other) const { return !(*this == other); }
};

static_assert(sizeof(Glyph_placement) == 32, "a glyph placement is four doubles");

} // namespace Vexa_runtimecore::Labeling
