#pragma once

#include <string>

// The names change tracking reserves: the archive columns of a versioned
// table, the aliases its history queries use, its GDB_CT indexes, and table
// names that would collide with their own editable view. All comparisons are
// exact and case-sensitive.
namespace Vexa_runtimecore::Geodatabase {

inline constexpr char from_date_column[] = "gdb_from_date";
inline constexpr char to_date_column[] = "gdb_to_date";
inline constexpr char archive_oid_column[] = "gdb_archive_oid";
// The open end of the current version of a row.
inline constexpr char open_end_date[] = "julianday('9999-12-31 23:59:59')";

bool is_archive_field_name(const std::string& name);
bool is_archive_summary_name(const std::string& name);
// An archive or summary name, or one beginning with "old$" or "gdb$" (also
// after an opening double quote).
bool is_reserved_field_name(const std::string& name);
// Begins with "GDB_CT".
bool is_change_tracking_index_name(const std::string& name);
// Equal to its own editable view name: 128 bytes ending in "_evw".
bool is_own_editable_view_name(const std::string& name);

} // namespace Vexa_runtimecore::Geodatabase
