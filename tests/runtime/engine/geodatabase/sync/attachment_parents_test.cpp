// Which order a download's datasets are applied in, and the parents of
// attachment errors, on a real file with relationship classes and
// attachment tables.

#include "Replica_fixture.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/relationships/relationship_classes.h"
#include "geodatabase/sync/apply_delta.h"
#include "geodatabase/sync/attachment_parents.h"
#include "geodatabase/tables/Attachment.h"
#include "geodatabase/tables/Attachment_manager_.h"

#include <gtest/gtest.h>

namespace attachment_parents_test {

using namespace geodatabase_test;
using Cardinality = Gdb::Relationship_cardinality;

// Sets up real tables, relationship classes and attached files, then checks the order given to a
// download's datasets and the parent filled in for each attachment error. The helpers build the
// data through the engine, while the error records are made by hand with no parent in them. Object
// ids repeat from table to table, so a parent is found by table name and id together. Expected
// global ids are read back with SQL, apart from the code under test.
class Dataset_relations : public Replica_fixture
{
protected:
    // COUNT is the foreign key in the destination table and GlobalID the key in the origin, so
    // both tables must exist first. The class is named by joining the two names, as in
    // "OriginsMiddles", so a pair can be related once per file.
    void relate(const std::string& origin, const std::string& destination)
    {
        Gdb::Relationship_class_definition definition;
        definition.set_name(origin + destination);
        definition.set_origin_class_name(origin);
        definition.set_destination_class_name(destination);
        definition.set_origin_keys("GlobalID", "COUNT");
        definition.set_cardinality(Cardinality::one_to_many);
        Gdb::create_relationship_class(database, definition);
    }

    // A table with attachments and one attached file on each of its rows.
    std::shared_ptr<Gdb::Table> attached(const std::string& name, int rows)
    {
        Gdb::Table_definition definition = tracked_table(name);
        definition.set_has_attachments(true);
        auto table = Gdb::create_table(database, definition);
        for (int i = 0; i < rows; ++i) {
            // Names count from 0 but object ids from 1: the row Parcels1 has OBJECTID 2, which the
            // expectations below rely on.
            const std::int64_t id = table->insert_row({ { "NAME", Gdb::Row_value(name + std::to_string(i)) } });
            Gdb::Attachment file("photo.jpg", "image/jpeg", { 1, 2, 3 });
            table->attachment_manager()->add_attachment(id, file, global_id(name, id));
        }
        return table;
    }

    // The row must be visible in the _evw view, because the parsed text is dereferenced without a
    // test for an empty result.
    Gdb::Guid global_id(const std::string& table, std::int64_t id)
    {
        return *Gdb::guid_from_string(
            query_text(*database, "select GlobalID from " + table + "_evw where OBJECTID = " + std::to_string(id)));
    }

    // The global id is left nil, so the table name and object id are the only lead to the parent.
    // The closing true marks the error as being about an attachment row.
    Gdb::Sync_edit_error attachment_error(const std::string& table, std::int64_t object_id)
    {
        return { Gdb::Guid {}, 3070, "Update failure. ", table, object_id, 2, true };
    }
};

TEST_F(Dataset_relations, parents_go_before_children_whatever_the_case_of_names)
{
    for (const char* name : { "Origins", "Middles", "Ends", "Loners" })
        make(name);
    relate("Origins", "Middles");
    relate("Middles", "Ends");
    // Named by the service in another case than the catalog's.
    const std::vector<Gdb::Delta_dataset> datasets {
        { 1, "ENDS", 1, 0, 0 },
        { 2, "attachments", 7, 0, 0 },
        { 3, "middles", 1, 0, 0 },
        { 4, "links", 3, 0, 0 },
        { 5, "origins", 2, 0, 0 },
        { 6, "loners", 1, 0, 0 },
        { 7, "raster", 9, 0, 0 },
    };
    // Origins (5) comes before middles (3) and middles before ends (1), although the input lists
    // them the other way round. Dataset 7, of type 9, is not in the result at all.
    EXPECT_EQ(Gdb::order_delta_datasets(*database, datasets), (std::vector<std::int32_t> { 5, 6, 3, 4, 2, 1 }));
}

TEST_F(Dataset_relations, attachment_errors_find_their_parents_through_their_own_class)
{
    auto parcels = attached("Parcels", 2);
    auto roads = attached("Roads", 1);
    const std::string parcel_guid = tool(path, "select GlobalID from Parcels_evw where NAME = 'Parcels1';");
    const std::string road_guid = tool(path, "select GlobalID from Roads_evw where NAME = 'Roads0';");
    const std::int64_t gone_parent = parcels->insert_row({ { "NAME", Gdb::Row_value("gone") } });
    Gdb::Attachment file("photo.jpg", "image/jpeg", { 1 });
    parcels->attachment_manager()->add_attachment(gone_parent, file, global_id("Parcels", gone_parent));
    // add_attachment writes the new row's id into the object it is given, so file.id can be used
    // from here on.
    const std::int64_t orphan = file.id;
    // Plain SQL takes away the feature alone. delete_rows would end its attachments as well, and
    // there would be no attachment row left without a parent.
    database->connection().execute("delete from Parcels where OBJECTID = " + std::to_string(gone_parent));

    // Ids 2 and 1 belong to attachment rows of different tables, so looking in the wrong table
    // would give a wrong feature or none.
    std::vector<Gdb::Sync_edit_error> errors {
        attachment_error("Parcels__ATTACH", 2),
        attachment_error("Roads__ATTACH", 1),
        attachment_error("Parcels__ATTACH", orphan),
        // Not about an attachment row: left alone.
        { Gdb::Guid {}, 3070, "", "Parcels", 1, 2, false },
        attachment_error("Parcels__ATTACH", -1),
    };
    Gdb::resolve_attachment_parents(*database, errors);

    EXPECT_EQ(errors[0].parent_object_id, 2);
    EXPECT_EQ(errors[0].parent_table_name, "Parcels");
    // The sqlite3 tool ends its output with a line break, so one is added to the value it is
    // compared with.
    EXPECT_EQ(Gdb::guid_to_string(errors[0].parent_global_id, true) + "\n", parcel_guid);
    EXPECT_EQ(errors[1].parent_object_id, 1);
    EXPECT_EQ(errors[1].parent_table_name, "Roads");
    EXPECT_EQ(Gdb::guid_to_string(errors[1].parent_global_id, true) + "\n", road_guid);
    // The orphan, the error that is not about an attachment and the id -1 all keep the unresolved
    // values: -1, a nil id and an empty name.
    for (std::size_t i = 2; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].parent_object_id, -1) << i;
        EXPECT_EQ(errors[i].parent_global_id, Gdb::Guid {}) << i;
        EXPECT_EQ(errors[i].parent_table_name, "") << i;
    }
}

} // namespace attachment_parents_test
