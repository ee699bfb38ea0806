#include "geodatabase/names/change_tracking_names.h"

namespace Vexa_runtimecore::Geodatabase {

bool is_archive_field_name(const std::string& name)
{
    return name == from_date_column || name == to_date_column || name == archive_oid_column;
}

bool is_archive_summary_name(const std::string& name)
{
    return name == "gdb_max_from_date" || name == "gdb_max_to_date" || name == "gdb_min_from_date"
        || name == "gdb_min_to_date";
}

bool is_reserved_field_name(const std::string& name)
{
    if (is_archive_field_name(name))
        return true;
    for (const char* prefix : { "old$", "gdb$" }) {
        if (name.compare(0, 4, prefix) == 0)
            return true;
        if (!name.empty() && name[0] == '"' && name.compare(1, 4, prefix) == 0)
            return true;
    }
    return is_archive_summary_name(name);
}

bool is_change_tracking_index_name(const std::string& name)
{
    return name.compare(0, 6, "GDB_CT") == 0;
}

bool is_own_editable_view_name(const std::string& name)
{
    // The view's name is the table's cut to 124 bytes plus "_evw": only a
    // bare 128-byte name ending so gives itself back (asked directly, since
    // deriving the view's name of an invalid name would raise).
    return name.size() == 128 && name.compare(124, 4, "_evw") == 0;
}

} // namespace Vexa_runtimecore::Geodatabase
