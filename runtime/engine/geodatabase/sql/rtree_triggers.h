#pragma once

#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

// The six triggers of the GeoPackage R-tree index extension that keep
// rtree_<table>_<column> in step with the table, in the order they are
// made: insert, delete, update1, update2, update3, update4.
inline constexpr const char* rtree_trigger_kinds[] = { "insert", "delete", "update1", "update2", "update3", "update4" };

// The CREATE TRIGGER statement of one kind (an index of rtree_trigger_kinds)
// for the table, its geometry column and its integer primary key (or
// _ROWID_). Names are written as they are when they are ordinary and
// double-quoted otherwise, so the stored texts of ordinary names are those
// of the extension. Empty for a format failure.
std::u16string rtree_trigger_statement(
    int kind, std::u16string_view table, std::u16string_view column, std::u16string_view key);

// The trigger's name, rtree_<table>_<column>_<kind>, as written in
// statements, qualified by the schema.
std::u16string rtree_trigger_name(
    std::u16string_view schema, std::u16string_view table, std::u16string_view column, int kind);

} // namespace Vexa_runtimecore::Geodatabase
