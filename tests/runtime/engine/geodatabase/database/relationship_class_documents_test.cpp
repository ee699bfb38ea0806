// Relationship classes stored in a real geodatabase file: their GDB_Items
// rows read back with the sqlite3 tool, and their definitions read again on
// a fresh connection with the relationship table's schema adopted.

#include "Scratch_database.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/relationships/relationship_classes.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/tables/Table.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace relationship_class_documents_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Value_type;
using namespace geodatabase_test;
namespace fs = std::filesystem;

std::string tool(const fs::path& file, const std::string& sql)
{
    return run_sqlite_script(SQLITE3_TOOL, file, sql);
}

// Every table gets the same three columns, so any of them can stand at either end of a class.
// ParcelFK matters only in Titles, where it is the foreign key of Deeds.
Gdb::Table_definition keyed_table(const std::string& name)
{
    Gdb::Table_definition definition;
    definition.set_name(name);
    definition.add_field(Gdb::Field_definition("OBJECTID", Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("GlobalID", Value_type::global_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("ParcelFK", Value_type::int32, 0), Gdb::Add_field_mode::fail);
    return definition;
}

TEST(Relationship_class_documents, rows_hold_the_document_and_read_back_with_the_table_schema)
{
    const fs::path path = scratch_path("relationships.geodatabase");
    auto database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
    // The relationship classes below name these tables as their ends, so the tables are created
    // first.
    for (const char* name : { "Parcels", "Owners", "Titles" }) {
        Gdb::Table_definition table = keyed_table(name);
        Gdb::create_table(database, table);
    }
    Gdb::Relationship_class_definition holdings;
    holdings.set_name("Holdings");
    holdings.set_origin_class_name("Parcels");
    holdings.set_destination_class_name("Owners");
    // The first argument is the key in the end table, the second the foreign key that refers to
    // it. In this many-to-many class the foreign keys ParcelGUID and OwnerGUID are columns of the
    // relationship table.
    holdings.set_origin_keys("GlobalID", "ParcelGUID");
    holdings.set_destination_keys("GlobalID", "OwnerGUID");
    holdings.set_cardinality(Gdb::Relationship_cardinality::many_to_many);
    Gdb::Field_definition share("Share", Value_type::float64, 0);
    share.set_alias("Share of ownership");
    holdings.set_fields({ share });
    Gdb::create_relationship_class(database, holdings);
    // The plain counterpart to Holdings: no cardinality set, no destination keys and no fields of
    // its own. Its foreign key ParcelFK is a column that Titles already has.
    Gdb::Relationship_class_definition deeds;
    deeds.set_name("Deeds");
    deeds.set_origin_class_name("Parcels");
    deeds.set_destination_class_name("Titles");
    deeds.set_origin_keys("OBJECTID", "ParcelFK");
    Gdb::create_relationship_class(database, deeds);

    // The last three columns are 0 or 1 from the searches in the document. Holdings has an own
    // field and destination keys and gives 1, 1, 1; Deeds has neither and gives 0, 0, 1. The
    // doubled backslashes are C++ escapes for a single one.
    EXPECT_EQ(tool(path,
                  "select i.Name, t.Name, i.Path, i.DatasetSubtype1, i.DatasetSubtype2, i.Properties, "
                  "instr(i.Definition, '<IsAttributed>true</IsAttributed>') > 0, "
                  "instr(i.Definition, '<DestinationClassKeys ') > 0, "
                  "instr(i.Definition, '<Name>\\main.Parcels</Name></OriginClassNames>') > 0 "
                  "from GDB_Items i join GDB_ItemTypes t on t.UUID = i.Type "
                  "where t.Name = 'Relationship Class' order by i.Name;"),
        "main.Deeds|Relationship Class|\\Deeds|2|0|1|0|0|1\n"
        "main.Holdings|Relationship Class|\\Holdings|3|1|1|1|1|1\n");

    database->close();
    database = Gdb::Database::open(path.string());
    const std::optional<Gdb::Relationship_class_definition> read
        = Gdb::stored_relationship_class(*database, "Holdings");
    ASSERT_TRUE(read);
    std::vector<std::string> names;
    for (const Gdb::Field_definition& field : read->fields())
        names.push_back(field.name());
    // Only Share was given to the definition. The other four names come from the schema of the
    // relationship table, which the read has merged in.
    EXPECT_EQ(names, (std::vector<std::string> { "GlobalID", "RID", "ParcelGUID", "OwnerGUID", "Share" }));
    const auto kept = std::find_if(read->fields().begin(), read->fields().end(),
        [](const Gdb::Field_definition& field) { return field.name() == "Share"; });
    // A column name alone could come from the table, so the alias shows that what was set on the
    // field is kept as well.
    EXPECT_EQ(kept->alias(), "Share of ownership");
    EXPECT_EQ(read->object_id_field_name(), "RID");
    // Indexes on RID alone or GlobalID alone must not be listed. The check after the loop is
    // needed because an empty list would pass it without testing anything.
    for (const Gdb::Index_definition& index : read->indexes())
        EXPECT_FALSE(
            index.field_names.size() == 1 && (index.field_names[0] == "RID" || index.field_names[0] == "GlobalID"))
            << index.name;
    EXPECT_FALSE(read->indexes().empty());

    const std::optional<Gdb::Relationship_class_definition> simple = Gdb::stored_relationship_class(*database, "Deeds");
    ASSERT_TRUE(simple);
    // Deeds has no relationship table, so there is no schema to adopt and the field list stays
    // empty.
    EXPECT_TRUE(simple->fields().empty());
    EXPECT_EQ(simple->origin_foreign_key(), "ParcelFK");
    database->close();
}

} // namespace relationship_class_documents_test
