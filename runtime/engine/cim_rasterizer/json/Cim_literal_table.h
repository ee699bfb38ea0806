#pragma once

#include "common/vocabulary/cim_tables.h"

#include <cstdint>
#include <string_view>

namespace Vexa_runtimecore::Cim_rasterizer {

// The literals of one enumerated member, in table order, and the value the
// member takes (read) or whose literal is written when nothing matches.
struct Cim_literal_table
{
    const Common::Cim_enum_literal* literals; // ends with {nullptr, 0}
    std::int32_t default_value;
};

// The value of the first literal with the text, else the default.
std::int32_t cim_literal_value(const Cim_literal_table& table, std::string_view text);
// The first literal of the value, else the default's literal, else "".
const char* cim_literal_name(const Cim_literal_table& table, std::int32_t value);

// The members of layers, patterns and markers. Several members share a table;
// the gradient method has one table for writing and another for reading.
struct Cim_literal_tables
{
    static const Cim_literal_table cap_style;
    static const Cim_literal_table join_style;
    static const Cim_literal_table stroke_alignment;
    static const Cim_literal_table line_style_3d;
    static const Cim_literal_table horizontal_alignment;
    static const Cim_literal_table vertical_alignment;
    static const Cim_literal_table text_case;
    static const Cim_literal_table text_direction;
    static const Cim_literal_table gradient_method_written;
    static const Cim_literal_table gradient_method_read;
    static const Cim_literal_table size_units; // gradientSizeUnits, anchorPointUnits
    static const Cim_literal_table gradient_type;
    static const Cim_literal_table texture_filter; // tiled and picture
    static const Cim_literal_table wrap;
    static const Cim_literal_table dominant_size_axis_3d;
    static const Cim_literal_table simple_marker_type;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
