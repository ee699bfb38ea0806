#pragma once

#include "geometry/base/Point_2D.h"

#include <cstdint>

namespace Vexa_runtimecore::Labeling {

class Label_family;
class Label_part;
class Render_position_2D_;
struct Placement_anchor;

// Fills the anchor of one candidate of the kind on the part: around the
// first point for point kinds, at the first or last point or `along_fraction`
// of the way for line kinds (up and to the right of the point on a part of
// fewer than two points), at the part's label point for polygon kinds.
void compute_anchor(const Label_family& family, std::int32_t kind, const Label_part& part, Placement_anchor& anchor,
    double along_fraction);

// The fraction a line kind hangs at when none is given: the middle of the
// part's longest segment, 0 when no segment has a length; 0.5 for the rest.
double default_along_fraction(const Label_family& family, std::int32_t kind, const Label_part& part);

// The render position of a label that does not follow its line: the
// anchor's point, the text box moved onto the baseline by the alignments,
// and the baseline's direction. Stores the baseline length in the anchor
// when it is not yet computed.
void straight_position_from_anchor(const Label_family& family, Placement_anchor& anchor, Render_position_2D_& position);

// The render position of a candidate of the kind: straight, or for a line
// kind on a part of two or more points one glyph placement per character
// along the part, seen in a view turned by `rotation` (cos, sin) with
// `unit_size` screen units per layout unit. False, with the position's
// point unchanged, when the text cannot be laid out along the part.
bool position_from_anchor(const Label_family& family, const Label_part& part, Placement_anchor& anchor,
    std::int32_t kind, Render_position_2D_& position, Geometry::Point_2D rotation, double unit_size);

} // namespace Vexa_runtimecore::Labeling
