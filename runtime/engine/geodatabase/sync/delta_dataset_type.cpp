/*
 * Classifies a local table by its own fields first and by the catalog second. A geometry field
 * settles it at once; otherwise the relationship classes the catalog links to the table are read
 * in turn and the first that fits decides, with a plain table as the fallback.
 */
#include "geodatabase/sync/delta_dataset_type.h"

#include "geodatabase/catalog/catalog_names.h"
#include "geodatabase/catalog/type_identifiers.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/values/Bound_row_value.h"

namespace Vexa_runtimecore::Geodatabase {

Delta_dataset_type delta_dataset_type(const Table_definition& definition, Database& local_database)
{
    if (!definition.field_name_of_type(Value_type::geometry).empty())
        return Delta_dataset_type::feature_class;
    auto select = local_database.create_command(
        "SELECT Name FROM GDB_Items WHERE UUID = (SELECT DestID FROM GDB_ItemRelationships WHERE Type = ? AND "
        "ORIGINID = (SELECT UUID FROM GDB_Items WHERE Name = ? collate nocase AND Type in (?,?,?)))");
    select->bind_guid(1, relationship_type_identifier(1));
    select->bind_string(2, catalog_name(2, definition.name()));
    const std::vector<Guid> table_types = type_identifiers(2);
    select->bind_guid(3, table_types.at(0));
    select->bind_guid(4, table_types.at(1));
    select->bind_guid(5, type_identifiers(6).at(0));
    std::vector<std::string> class_names;
    while (select->next_row())
        class_names.push_back(select->bound_value("Name").get_string());
    // The names are all read and the select closed before the catalog is queried again for each
    // definition.
    select.reset();
    for (const std::string& class_name : class_names) {
        Relationship_class_definition relationship;
        local_database.catalog()->get_item({ 6, class_name }).read_definition(relationship);
        // The destination test matters because a parent table can be linked to the same attachment
        // class; as its origin it must not count as an attachment table.
        if (relationship.is_attachment_relationship()
            && equal_nocase(relationship.destination_class_name(), definition.name()))
            return Delta_dataset_type::attachment;
        // An attributed relationship class keeps its rows in a table of its own name, hence the
        // comparison with the class and not with its ends.
        if (!relationship.fields().empty() && equal_nocase(relationship.name(), definition.name()))
            return Delta_dataset_type::relationship_table;
    }
    return Delta_dataset_type::table;
}

} // namespace Vexa_runtimecore::Geodatabase
