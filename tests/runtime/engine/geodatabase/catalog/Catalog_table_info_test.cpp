// The catalog's item record: filling definitions from the stored document and
// the SQLite table's schema, and applying the schema alone.

#include "geodatabase/catalog/Catalog_table_info.h"

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geometry/base/Envelope_2D.h"

#include <gtest/gtest.h>

namespace Catalog_table_info_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geometry = Vexa_runtimecore::Geometry;
using Gdb::Field_definition;
using Gdb::Value_type;

// The bytes as a GDB_Items row would hold them, without a zero at the end. They are copied out
// because the text is a view that the local writer need not outlive.
std::vector<std::uint8_t> document_of(const Gdb::Item_definition& definition)
{
    Gdb::Xml_item_writer writer;
    definition.write_xml(writer, true);
    const std::string_view text = writer.text();
    return { text.begin(), text.end() };
}

Gdb::Table_definition parcels()
{
    Gdb::Table_definition definition;
    definition.set_name("Parcels");
    definition.add_field(Field_definition("ObjectID", Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Field_definition("Name", Value_type::string, 50), Gdb::Add_field_mode::fail);
    return definition;
}

// The columns of the SQLite table, which differ from the document's fields.
std::vector<Field_definition> columns()
{
    // Only ObjectID is shared with the document's fields. Owner stands where the document has
    // Name, so field 1 tells which of the two sources was used.
    return { Field_definition("ObjectID", Value_type::object_id, 0), Field_definition("Owner", Value_type::string, 80),
        Field_definition("Area", Value_type::float64, 0) };
}

std::vector<Gdb::Index_definition> indexes()
{
    return { { Gdb::Index_kind::plain, "Owner_idx", { "Owner" } } };
}

Geometry::Envelope extent()
{
    // The corners are xmin 1, ymin 2, xmax 3 and ymax 4.
    return Geometry::Envelope(Geometry::Envelope_2D(1, 2, 3, 4));
}

TEST(Catalog_table_info, a_table_takes_the_documents_properties_and_the_sqlite_tables_schema)
{
    Gdb::Catalog_table_info record(2, document_of(parcels()), indexes(), columns(), extent(), 17);
    Gdb::Table_definition first;
    record.read_definition(first);
    EXPECT_EQ(first.name(), "Parcels");
    EXPECT_EQ(first.dsid(), 17);
    // Three fields, not the document's two: the SQLite columns replace the stored fields and are
    // not merged with them. The name still comes from the document.
    ASSERT_EQ(first.fields().size(), 3u);
    EXPECT_EQ(first.fields()[1].name(), "Owner");
    EXPECT_EQ(first.indexes().size(), 1u);
    Geometry::Envelope_2D bounds;
    first.extent().query_envelope_2D(bounds);
    EXPECT_EQ(bounds.xmax, 3);

    // The zero byte is kept after the document once, and the second reading
    // gives the same definition.
    const std::size_t size = record.definition().size();
    EXPECT_EQ(record.definition().back(), 0);
    Gdb::Table_definition second;
    record.read_definition(second);
    EXPECT_EQ(record.definition().size(), size);
    EXPECT_EQ(second, first);
}

TEST(Catalog_table_info, other_items_take_the_object_id_only)
{
    Gdb::Workspace_definition stored;
    stored.set_user("ann");
    // This form of the record has no indexes, columns or extent: the definition comes from the
    // document, with the row's id put in as its dataset id.
    Gdb::Catalog_table_info record(1, document_of(stored), 4);
    Gdb::Workspace_definition read;
    record.read_definition(read);
    EXPECT_EQ(read.user(), "ann");
    EXPECT_EQ(read.dsid(), 4);

    // A record that does not come from a GDB_Items row.
    Gdb::Catalog_table_info fixed(1, document_of(Gdb::Workspace_definition()), -1);
    Gdb::Workspace_definition geopackage;
    fixed.read_definition(geopackage);
    EXPECT_EQ(geopackage.dsid(), -1);
}

TEST(Catalog_table_info, a_record_without_a_fitting_document_is_refused)
{
    // Built from the schema alone. Asking it for a stored definition is an error and does not
    // quietly give a table made from the columns.
    Gdb::Catalog_table_info unregistered(2, indexes(), columns());
    Gdb::Table_definition definition;
    EXPECT_THROW(unregistered.read_definition(definition), Gdb::Bad_xml_exception);

    // The record says table (2) but holds a workspace document, so the XML is well formed and
    // still refused as the wrong kind.
    Gdb::Catalog_table_info workspace(2, document_of(Gdb::Workspace_definition()), 3);
    EXPECT_THROW(workspace.read_definition(definition), Gdb::Bad_xml_exception);
}

TEST(Catalog_table_info, apply_to_gives_a_table_the_schema_without_reading_a_document)
{
    // The record can be const here because apply_to leaves it unchanged, while read_definition
    // adds the zero byte to the document it keeps.
    const Gdb::Catalog_table_info unregistered(2, indexes(), columns());
    EXPECT_EQ(unregistered.object_id(), -1);
    Gdb::Table_definition definition;
    // With no document to supply a name, the caller passes it in.
    unregistered.apply_to(definition, "Loose");
    EXPECT_EQ(definition.name(), "Loose");
    EXPECT_EQ(definition.fields().size(), 3u);
    EXPECT_EQ(definition.indexes().size(), 1u);
    // A record made without an extent leaves the table's extent empty, and the dataset id stays
    // -1.
    EXPECT_TRUE(definition.extent().is_empty());
    EXPECT_EQ(definition.dsid(), -1);

    // The same record with an extent, which apply_to must hand on to the table.
    const Gdb::Catalog_table_info geopackage(2, indexes(), columns(), extent());
    Gdb::Table_definition contents;
    geopackage.apply_to(contents, "Roads");
    EXPECT_FALSE(contents.extent().is_empty());
}

} // namespace Catalog_table_info_test
