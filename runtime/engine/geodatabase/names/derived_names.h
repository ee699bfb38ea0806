#pragma once

#include <cstddef>
#include <string>

// Validity of names and the names of schema objects derived from a table's.
namespace Vexa_runtimecore::Geodatabase {

// False for a name holding the packing marker "_____"; else true up to 128
// bytes, and beyond that up to 128 UTF-8 characters.
bool is_valid_name(const std::string& name);

// The editable view of a table: its unquoted name, cut to 124 bytes, + "_evw".
// Raises Name_longer_than_128_characters_exception (message: the view name)
// when the result is not a valid name.
std::string editable_view_name(const std::string& table_name);

// The name without its vowels after the first letter (a vowel right after an
// underscore stays), cut to max_length bytes; for generated index names.
std::string shorten_name(const std::string& name, std::size_t max_length);

// The quoted name of a geometry column's spatial index table by its kind:
// 0 VIRTUALXY, 1 st_spindex__T_C, 2 rtree_T_C, any other an empty name.
std::string spatial_index_table_name(const std::string& table_name, const std::string& column_name, int kind);

} // namespace Vexa_runtimecore::Geodatabase
