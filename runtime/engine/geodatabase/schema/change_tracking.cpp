#include "geodatabase/schema/change_tracking.h"

#include "geodatabase/names/change_tracking_names.h"

namespace Vexa_runtimecore::Geodatabase {

std::vector<Field_definition> archive_field_definitions()
{
    Field_definition archive_oid(archive_oid_column, Value_type::object_id, 0);
    return { Field_definition(from_date_column, Value_type::date, 0),
        Field_definition(to_date_column, Value_type::date, 0), archive_oid };
}

std::vector<Index_definition> change_tracking_index_definitions(
    std::int64_t table_rowid, const std::string& object_id_field)
{
    const std::string n = std::to_string(table_rowid);
    const std::string key = object_id_field.empty() ? std::string("ObjectID") : object_id_field;
    return {
        { Index_kind::unique, "GDB_CT1_" + n, { key, from_date_column } },
        { Index_kind::unique, "GDB_CT2_" + n, { key, to_date_column } },
        { Index_kind::plain, "GDB_CT4_" + n, { from_date_column, to_date_column } },
    };
}

} // namespace Vexa_runtimecore::Geodatabase
