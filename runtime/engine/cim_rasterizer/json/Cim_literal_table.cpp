/*
 * Holds the literal texts of the enumerated CIM members with their numbers, and converts in both
 * directions. Each array ends with a null name, which is what stops the two search functions, and
 * each public table joins an array with the default used when nothing matches. The tables are
 * constant and hold no state that changes.
 */
#include "cim_rasterizer/json/Cim_literal_table.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

using Literal = Common::Cim_enum_literal;

// Numbers belong to their own table and must not be mixed: "Square" is 2 here but 1 among the
// simple marker types. A new literal has to go before the null entry, since nothing after it is
// found.
constexpr Literal cap_styles[]
    = { { "Butt", 0 }, { "Round", 1 }, { "Square", 2 }, { "HollowButt", 3 }, { "HollowFlat", 4 }, { nullptr, 0 } };
constexpr Literal join_styles[] = { { "Miter", 0 }, { "Round", 1 }, { "Bevel", 2 }, { nullptr, 0 } };
constexpr Literal stroke_alignments[] = { { "Left", 0 }, { "Light", 1 }, // spelled as published; do not correct
    { "Center", 2 }, { nullptr, 0 } };
constexpr Literal line_styles_3d[] = { { "Tube", 0 }, { "Strip", 1 }, { "Wall", 2 }, { nullptr, 0 } };
constexpr Literal horizontal_alignments[]
    = { { "Left", 0 }, { "Center", 1 }, { "Right", 2 }, { "Justify", 3 }, { nullptr, 0 } };
constexpr Literal vertical_alignments[]
    = { { "Top", 0 }, { "Center", 1 }, { "Baseline", 2 }, { "Bottom", 3 }, { nullptr, 0 } };
constexpr Literal text_cases[] = { { "Normal", 0 }, { "LowerCase", 1 }, { "Allcaps", 2 }, { nullptr, 0 } };
constexpr Literal text_directions[] = { { "LTR", 0 }, { "RTL", 1 }, { nullptr, 0 } };
// Writing and reading spell values 1 and 3 differently, so a rectangular or
// buffered gradient does not read back as written.
constexpr Literal gradient_methods_written[]
    = { { "Linear", 0 }, { "Rectangle", 1 }, { "Circular", 2 }, { "Buffer", 3 }, { nullptr, 0 } };
constexpr Literal gradient_methods_read[]
    = { { "Linear", 0 }, { "Rectangular", 1 }, { "Circular", 2 }, { "Buffered", 3 }, { nullptr, 0 } };
constexpr Literal size_units_literals[] = { { "Points", 0 }, { "Relative", 1 }, { nullptr, 0 } };
constexpr Literal gradient_types[] = { { "Discrete", 0 }, { "Continuous", 1 }, { nullptr, 0 } };
constexpr Literal texture_filters[] = { { "Draft", 0 }, { "Picture", 1 }, { "Text", 2 }, { nullptr, 0 } };
constexpr Literal wraps[] = { { "Repeat", 0 }, { "Clamp", 1 }, { "Flip", 2 }, { nullptr, 0 } };
// Z comes first with the value 0, so the default of 0 selects Z and not X.
constexpr Literal size_axes_3d[] = { { "Z", 0 }, { "X", 1 }, { "Y", 2 }, { nullptr, 0 } };
constexpr Literal simple_marker_types[] = { { "Circle", 0 }, { "Square", 1 }, { nullptr, 0 } };

} // namespace

const Cim_literal_table Cim_literal_tables::cap_style { cap_styles, 0 };
const Cim_literal_table Cim_literal_tables::join_style { join_styles, 0 };
const Cim_literal_table Cim_literal_tables::stroke_alignment { stroke_alignments, 0 };
const Cim_literal_table Cim_literal_tables::line_style_3d { line_styles_3d, 0 };
const Cim_literal_table Cim_literal_tables::horizontal_alignment { horizontal_alignments, 0 };
const Cim_literal_table Cim_literal_tables::vertical_alignment { vertical_alignments, 0 };
const Cim_literal_table Cim_literal_tables::text_case { text_cases, 0 };
const Cim_literal_table Cim_literal_tables::text_direction { text_directions, 0 };
// The only table here with a default other than 0: a value outside 0 to 3, such as 9, is written
// as "Buffer".
const Cim_literal_table Cim_literal_tables::gradient_method_written { gradient_methods_written, 3 };
// The default is 0, so a text the table does not hold is read as the value of "Linear".
const Cim_literal_table Cim_literal_tables::gradient_method_read { gradient_methods_read, 0 };
const Cim_literal_table Cim_literal_tables::size_units { size_units_literals, 0 };
const Cim_literal_table Cim_literal_tables::gradient_type { gradient_types, 0 };
const Cim_literal_table Cim_literal_tables::texture_filter { texture_filters, 0 };
const Cim_literal_table Cim_literal_tables::wrap { wraps, 0 };
const Cim_literal_table Cim_literal_tables::dominant_size_axis_3d { size_axes_3d, 0 };
const Cim_literal_table Cim_literal_tables::simple_marker_type { simple_marker_types, 0 };

// The comparison is exact and heeds case: "Round" gives 1 for join_style, while "round" matches
// nothing and gives the default, 0. Callers cannot tell a default from a real match.
std::int32_t cim_literal_value(const Cim_literal_table& table, std::string_view text)
{
    for (const Literal* literal = table.literals; literal != nullptr && literal->name != nullptr; ++literal) {
        if (text == literal->name)
            return literal->value;
    }
    return table.default_value;
}

// Finds the value and the fallback in one pass. For join_style, 2 gives "Bevel", while 7 runs to
// the end and gives "Miter", the literal of the default 0. The pointer refers to the table's own
// text, so the caller must not free it.
const char* cim_literal_name(const Cim_literal_table& table, std::int32_t value)
{
    const char* default_name = "";
    bool default_found = false;
    for (const Literal* literal = table.literals; literal != nullptr && literal->name != nullptr; ++literal) {
        if (literal->value == value)
            return literal->name;
        // The flag keeps the first literal of the default value when several share it. The loop
        // still goes on, because a later entry may match the value itself.
        if (!default_found && literal->value == table.default_value) {
            default_name = literal->name;
            default_found = true;
        }
    }
    return default_name;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
