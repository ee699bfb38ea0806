/*
 * Chooses, from a label's current placement kind, which generator supplies its fallback positions.
 * Point kinds get an offset generator, line kinds anchored along the line get one that moves along
 * it, and the other line kinds get a fixed pair from a table.
 */
#include "labeling/placement/Alternative_positions_generator.h"

#include "labeling/placement/Offset_point_positions_generator.h"
#include "labeling/placement/Positions_along_line_generator.h"
#include "labeling/placement/Positions_array_based_generator.h"
#include "labeling/placement/placement_kinds.h"

namespace Vexa_runtimecore::Labeling {

namespace {

// The two line kinds a line kind other than Along falls back on: the other
// sides at the same place on the line, the centre first.
struct Line_alternatives
{
    std::int32_t kind;
    std::int32_t tried[2];
};

// Rows are found by `kind`, so their order does not matter, but the order inside a pair is the
// order tried. Centre kinds try above before below.
constexpr Line_alternatives line_alternatives[] = {
    { line_above_after, { line_center_after, line_below_after } },
    { line_above_before, { line_center_before, line_below_before } },
    { line_above_start, { line_center_start, line_below_start } },
    { line_above_end, { line_center_end, line_below_end } },
    { line_below_after, { line_center_after, line_above_after } },
    { line_below_before, { line_center_before, line_above_before } },
    { line_below_start, { line_center_start, line_above_start } },
    { line_below_end, { line_center_end, line_above_end } },
    { line_center_after, { line_above_after, line_below_after } },
    { line_center_before, { line_above_before, line_below_before } },
    { line_center_start, { line_above_start, line_below_start } },
    { line_center_end, { line_above_end, line_below_end } },
};

constexpr double along_step = 0.0625;

} // namespace

std::unique_ptr<Alternative_positions_generator> make_alternatives(std::int32_t kind)
{
    // This range test relies on the numeric order of the point kinds: a kind numbered between
    // these two bounds is offered offset positions too.
    if (kind >= point_center_right && kind <= point_below_right)
        return std::make_unique<Offset_point_positions_generator>(kind);
    if (!is_line_kind(kind))
        return nullptr;
    if (line_anchor_of(kind) == Line_anchor::along)
        return std::make_unique<Positions_along_line_generator>(kind, along_step);
    // For line_above_after the label tries line_center_after, then line_below_after. The table has
    // static storage, so a pointer to `tried` stays valid, and the count passed must equal the
    // array's length.
    for (const Line_alternatives& row : line_alternatives)
        if (row.kind == kind)
            return std::make_unique<Positions_array_based_generator>(row.tried, 2);
    return nullptr;
}

} // namespace Vexa_runtimecore::Labeling
