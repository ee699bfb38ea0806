#pragma once

#include <cstdint>
#include <string_view>

// The vocabulary of CIM symbol JSON for geometric effects, marker placements,
// text placements and alignments: class tables, one property table per class
// and lists of enumeration literals. The CIM JSON reader and writer are generic
// over them. Constant data; every look-up is exact (case-sensitive) and takes
// the first match.
namespace Vexa_runtimecore::Common {

enum class Cim_value_kind : std::int32_t {
    boolean = 0,
    integer = 1,
    enumeration = 2, // a literal of the property's list
    position = 3, // a number: positions and intervals along a line
    length = 4, // a number: lengths and offsets
    angle = 5, // a number
    text = 6,
    number_list = 7,
};

// One literal; a list ends with {nullptr, 0}.
struct Cim_enum_literal
{
    const char* name;
    std::int32_t value;
};

struct Cim_property_info
{
    std::int32_t slot; // index in the object's property set; -1: recognised, not kept
    const char* name; // the JSON member name
    Cim_value_kind value_kind;
    const Cim_enum_literal* literals; // for enumerations only, else nullptr
};

struct Cim_class_info
{
    std::int32_t kind_code;
    const char* class_name; // the JSON "type" text
    const Cim_property_info* properties;
    std::int32_t property_count;
};

struct Cim_class_table
{
    const Cim_class_info* first;
    std::int32_t count;
};

Cim_class_table cim_geometric_effect_classes(); // 15 classes
Cim_class_table cim_marker_placement_classes(); // 7
Cim_class_table cim_text_placement_classes(); // 3
Cim_class_table cim_alignment_classes(); // 1

// nullptr when no entry matches.
const Cim_class_info* find_cim_class(Cim_class_table table, std::string_view type_name);
const Cim_class_info* find_cim_class(Cim_class_table table, std::int32_t kind_code);
const Cim_property_info* find_cim_property(const Cim_class_info& cls, std::string_view name);
// The first entry with the slot, for slots of 0 or more (entries of slot -1
// are never found this way).
const Cim_property_info* find_cim_property(const Cim_class_info& cls, std::int32_t slot);

// The value of the first literal with the name; 0 when none has it.
std::int32_t cim_literal_value(const Cim_enum_literal* list, std::string_view name);
// The name of the first literal with the value; when none has it, the first
// literal of value 0 (nullptr for a list without one).
const char* cim_literal_name(const Cim_enum_literal* list, std::int32_t value);

} // namespace Vexa_runtimecore::Common
