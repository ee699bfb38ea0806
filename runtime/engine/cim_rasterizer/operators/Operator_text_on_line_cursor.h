#pragma once

#include "cim_rasterizer/operators/Single_text_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
struct Envelope_2D;
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Text_placement;

// Text at a distance along a line (or a ring) and turned to it, above,
// below or on it, or at the envelope's centre when no distance applies.
// Only path 0 is walked; the distances count the whole geometry's length.
class Operator_text_on_line_cursor final : public Single_text_cursor
{
public:
    enum Method : int {
        horizontal = 0,
        straight = 1,
        curved = 2,
        perpendicular = 3,
    };
    enum Offset_along_method : int {
        best = 0,
        before_start = 1,
        from_start = 2,
        from_end = 3,
        after_end = 4,
    };
    enum Constraint : int {
        no_constraint = 0,
        above_line = 1,
        below_line = 2,
    };
    static constexpr int percent_unit = 3;

    // Property indexes of the placement.
    static constexpr int method_property = 0;
    static constexpr int centered_property = 1;
    static constexpr int offset_property = 2;
    static constexpr int offset_along_method_property = 4;
    static constexpr int offset_along_property = 5;
    static constexpr int offset_along_unit_property = 6;
    static constexpr int constraint_offset_property = 7;

    Operator_text_on_line_cursor(const std::shared_ptr<Geometry::Geometry>& geometry, const Text_placement& placement,
        const Geometry::Envelope_2D& reference_box);
};

} // namespace Vexa_runtimecore::Cim_rasterizer
