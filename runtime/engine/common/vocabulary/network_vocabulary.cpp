/*
 * Translates between numeric codes and text names by linear search of small constant tables.
 * Callers pick a table by enumerator, rows_of turns that into a pointer and a length, and both
 * lookups fall back to the first row when nothing matches. Row order therefore carries meaning:
 * moving another row to the top changes what unknown input reads as. Restriction names go through
 * their own table of factors, with number parsing as the fallback.
 */
#include "common/vocabulary/network_vocabulary.h"

#include "common/text/number_text.h"

#include <algorithm>
#include <iterator>

namespace Vexa_runtimecore::Common {

namespace {

struct Code_row
{
    std::int32_t code;
    const char* name;
};

// A view of one constant table, cheap to return by value. The lookups read the first row without
// checking the count, so a table needs at least one row.
struct Code_table
{
    const Code_row* first;
    std::size_t count;
};

constexpr Code_row edge_directions[] = {
    { 0, "vexaNEDAlongDigitized" },
    { 1, "vexaNEDAgainstDigitized" },
};

constexpr Code_row element_types[] = {
    { 0, "vexaNETJunction" },
    { 1, "vexaNETEdge" },
    { 2, "vexaNETTurn" },
};

constexpr Code_row attribute_usage_types[] = {
    { 0, "vexaNAUTCost" },
    { 1, "vexaNAUTRestriction" },
    { 2, "vexaNAUTDescriptor" },
    { 3, "vexaNAUTHierarchy" },
};

// Codes skip 3, so a code is not a row index. The variant-type array below pairs with these rows
// by position; adding or moving a row here means doing the same there.
constexpr Code_row attribute_data_types[] = {
    { 1, "vexaNADTBoolean" },
    { 2, "vexaNADTInteger" },
    { 4, "vexaNADTDouble" },
};
// Automation VARTYPE codes of the data types, row by row.
constexpr std::int32_t attribute_variant_types[] = { 11, 3, 5 };

constexpr Code_row attribute_units[] = {
    { 0, "Unknown" },
    { 1, "Feet" },
    { 2, "Miles" },
    { 3, "Meters" },
    { 4, "Kilometers" },
    { 5, "NauticalMiles" },
    { 6, "DecimalDegrees" },
    { 7, "Minutes" },
    { 8, "Hours" },
};

constexpr Code_row directions_length_units[] = {
    { 0, "vexaNAUUnknown" },
    { 1, "vexaNAUFeet" },
    { 2, "vexaNAUMiles" },
    { 3, "vexaNAUMeters" },
    { 4, "vexaNAUKilometers" },
    { 5, "vexaNAUNauticalMiles" },
    { 6, "vexaNAUDecimalDegrees" },
};

constexpr Code_row parameter_usage_types[] = {
    { 0, "vexaNAPUTGeneral" },
    { 1, "vexaNAPUTRestriction" },
};

struct Factor_row
{
    const char* name;
    double factor;
};

constexpr Factor_row restriction_usages[] = {
    { "Prohibited", -1.0 },
    { "Avoid_High", 5.0 },
    { "Avoid_Medium", 2.0 },
    { "Avoid_Low", 1.3 },
    { "Prefer_Low", 0.8 },
    { "Prefer_Medium", 0.5 },
    { "Prefer_High", 0.2 },
};

// Deduces the row count from the array type, so a table can grow without a separate count to
// maintain.
template <std::size_t n>
constexpr Code_table table_of(const Code_row (&rows)[n])
{
    return { rows, n };
}

Code_table rows_of(Network_vocabulary table)
{
    switch (table) {
    case Network_vocabulary::edge_direction:
        return table_of(edge_directions);
    case Network_vocabulary::element_type:
        return table_of(element_types);
    case Network_vocabulary::attribute_usage_type:
        return table_of(attribute_usage_types);
    case Network_vocabulary::attribute_data_type:
        return table_of(attribute_data_types);
    case Network_vocabulary::attribute_units:
        return table_of(attribute_units);
    case Network_vocabulary::directions_length_units:
        return table_of(directions_length_units);
    case Network_vocabulary::parameter_usage_type:
        return table_of(parameter_usage_types);
    }
    // Reached only when the argument is a value outside the enumerators, for example one cast from
    // an integer.
    return table_of(edge_directions);
}

} // namespace

const char* network_code_to_name(Network_vocabulary table, std::int32_t code)
{
    const Code_table rows = rows_of(table);
    const Code_row* end = rows.first + rows.count;
    const Code_row* found = std::find_if(rows.first, end, [code](const Code_row& row) { return row.code == code; });
    // For element types, code 2 gives "vexaNETTurn", while code 7 matches nothing and gives
    // "vexaNETJunction".
    return (found != end ? found : rows.first)->name;
}

std::int32_t network_name_to_code(Network_vocabulary table, std::string_view name)
{
    const Code_table rows = rows_of(table);
    const Code_row* end = rows.first + rows.count;
    const Code_row* found = std::find_if(rows.first, end, [name](const Code_row& row) { return name == row.name; });
    return (found != end ? found : rows.first)->code;
}

std::int32_t network_data_type_to_variant_type(std::int32_t code)
{
    // The matching position, not the code, selects the variant type: code 4 is found at position
    // 2, which holds 5.
    for (std::size_t i = 0; i < std::size(attribute_data_types); ++i) {
        if (attribute_data_types[i].code == code)
            return attribute_variant_types[i];
    }
    return attribute_variant_types[0];
}

double restriction_usage_factor(std::string_view text)
{
    for (const Factor_row& row : restriction_usages) {
        if (text == row.name)
            return row.factor;
    }
    // The length is passed along because a string_view need not end in a null character.
    double value = 0;
    string_to_double(text.data(), static_cast<int>(text.size()), value);
    return value;
}

} // namespace Vexa_runtimecore::Common
