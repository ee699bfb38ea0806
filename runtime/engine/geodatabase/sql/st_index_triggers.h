#pragma once

#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

// The four triggers that keep a spatial-type index st_spindex__<table>_<column>
// in step with its table through InsertIndexEntry and UpdateIndexEntry, in
// the order they are made: insert, delete, update (of the geometry column,
// same rowid) and update1 (any update that changes the rowid).
inline constexpr const char* st_trigger_kinds[] = { "insert", "delete", "update", "update1" };

// The index table's name, unqualified and unquoted.
std::u16string st_index_table(std::u16string_view table, std::u16string_view column);

// The CREATE TRIGGER statement of one kind (an index of st_trigger_kinds);
// names are double-quoted with their quotes doubled. Empty for a format
// failure.
std::u16string st_trigger_statement(int kind, std::u16string_view table, std::u16string_view column);

// The trigger's name, st_<kind>_trigger_<table>_<column>, quoted and
// qualified by the schema.
std::u16string st_trigger_name(
    std::u16string_view schema, std::u16string_view table, std::u16string_view column, int kind);

} // namespace Vexa_runtimecore::Geodatabase
