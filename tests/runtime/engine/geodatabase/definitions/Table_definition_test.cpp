// Table definitions: field and index rules with their codes, index names,
// catalog columns, copies, and the catalog XML written and read back.

#include "geodatabase/definitions/Table_definition.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

namespace Table_definition_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Add_field_mode;
using Gdb::Field_definition;
using Gdb::Index_kind;
using Gdb::Table_definition;
using Gdb::Value_type;

// The feature class most tests start from: an object id, a polygon shape with spatial reference
// 4326 and a text field of length 50. The expected index names, catalog codes and document pieces
// below depend on these names and values.
Table_definition parcels()
{
    Table_definition definition;
    definition.set_name("Parcels");
    definition.add_field(Field_definition("ObjectID", Value_type::object_id, 0), Add_field_mode::fail);
    auto shape = Field_definition::geometry("Shape", 27656, 4326);
    definition.add_field(shape, Add_field_mode::fail);
    definition.add_field(Field_definition("Name", Value_type::string, 50), Add_field_mode::fail);
    return definition;
}

// Copies the text out, since the writer ends with the function. An exception from write_xml passes
// through, which the tests of refused writing rely on.
std::string xml_of(const Table_definition& definition, bool is_root = true)
{
    Gdb::Xml_item_writer writer;
    definition.write_xml(writer, is_root);
    return std::string(writer.text());
}

// Reads into a new definition, so nothing from an earlier one can hide an element the reader
// skipped.
Table_definition read(const std::string& xml)
{
    Gdb::Xml_item_reader reader;
    reader.open(xml.data(), xml.size());
    Table_definition definition;
    definition.read_xml(reader);
    return definition;
}

// Kind has to be named by the caller, while the action's type is deduced. An exception of an
// unrelated type is not caught and fails the test. Leaving out the message is a check too: the
// exception's message must then be empty.
template <typename Kind, typename Action>
void expect_code(Action action, int code, const std::string& message = {})
{
    try {
        action();
        ADD_FAILURE() << "no exception, expected " << code;
    } catch (const Kind& e) {
        EXPECT_EQ(e.code(), code);
        EXPECT_EQ(e.message(), message);
    }
}

// The values before anything is set: no id yet, shown as -1, and item type 2, that of a table,
// since there is no geometry field.
TEST(Table_definition, a_default_definition)
{
    const Table_definition definition;
    EXPECT_EQ(definition.dsid(), -1);
    EXPECT_TRUE(definition.fields().empty());
    EXPECT_TRUE(definition.is_editable());
    EXPECT_TRUE(definition.is_time_in_utc());
    EXPECT_EQ(definition.item_type(), 2);
    EXPECT_FALSE(definition.is_feature_class());
}

// Goes through what adding and deleting fields may do, with the code of each refusal, then what a
// deletion takes along with it.
TEST(Table_definition, field_rules_and_their_codes)
{
    auto definition = parcels();
    // Field names are compared without letter case, so OBJECTID collides with ObjectID. The
    // message carries the name as the caller spelled it.
    expect_code<Gdb::Field_exists_exception>(
        [&] { definition.add_field(Field_definition("OBJECTID", Value_type::object_id, 0), Add_field_mode::fail); },
        3018, "OBJECTID");
    // The name is new here, but a table can have just one object id field, so the code is 3047 and
    // not 3018.
    expect_code<Gdb::Duplicate_field_not_allowed_exception>(
        [&] { definition.add_field(Field_definition("OID2", Value_type::object_id, 0), Add_field_mode::fail); }, 3047);
    // Adding an equal field again is accepted in this mode. Equal does not include letter case or
    // length: NAME with length 0 passes for Name with length 50.
    EXPECT_NO_THROW(definition.add_field(Field_definition("NAME", Value_type::string, 0), Add_field_mode::keep_equal));
    // The mode does not help when the type differs: an int32 cannot stand in for the text field of
    // the same name.
    expect_code<Gdb::Field_exists_exception>(
        [&] { definition.add_field(Field_definition("Name", Value_type::int32, 0), Add_field_mode::keep_equal); }, 3018,
        "Name");
    expect_code<Gdb::Reserved_name_exception>(
        [&] { definition.add_field(Field_definition("gdb_from_date", Value_type::date, 0), Add_field_mode::fail); },
        3057, "gdb_from_date");
    // The shape field exists but may not be deleted, which has a code of its own, apart from that
    // of a missing field.
    expect_code<Gdb::Cannot_delete_field_exception>([&] { definition.delete_field("Shape"); }, 3048);
    expect_code<Gdb::Field_not_found_exception>([&] { definition.delete_field("Missing"); }, 3017);
    // A lookup ignores quotes and letter case but returns the field with its stored spelling.
    EXPECT_EQ(definition.field("\"OBJECTID\"").name(), "ObjectID");

    definition.add_field(Field_definition("Code", Value_type::int32, 0), Add_field_mode::fail);
    definition.add_index(Index_kind::plain, "", { "Code" });
    // Also adds the Editor field, which the table did not have, so it can be deleted below.
    definition.set_editor_tracking("", "", "Editor", "");
    // Forgets the changes made so far, so that the list checked below holds the two deletions and
    // nothing from the setup.
    definition.clear_pending_changes();
    definition.delete_field("Code");
    // The index on Code went with its field; no separate step was needed.
    EXPECT_TRUE(definition.indexes().empty());
    definition.delete_field("Editor");
    // Deleting the field used for editor tracking also clears its name from the tracking settings,
    // so they never refer to a missing field.
    EXPECT_EQ(definition.editor_field_name(), "");
    EXPECT_EQ(definition.pending_field_changes(), std::vector<std::string>({ "Code", "Editor" }));

    // The field could otherwise be deleted, so the refusal comes from the table's state, and the
    // message names the table.
    definition.set_editable(false);
    expect_code<Gdb::Table_not_editable_exception>([&] { definition.delete_field("Name"); }, 3016, "Parcels");
}

// Covers generated and given index names, the refusals, and what a rename of the table does to
// them.
TEST(Table_definition, index_rules_and_generated_names)
{
    auto definition = parcels();
    // An empty name asks for a generated one: a prefix for the kind, the table name without its
    // vowels and a number, so Parcels gives IX_Prcls_1. Unique indexes count separately with UX,
    // and the second plain index gets the number 2.
    definition.add_index(Index_kind::plain, "", { "Name" });
    definition.add_index(Index_kind::unique, "", { "Name" });
    definition.add_index(Index_kind::plain, "", { "Name" });
    // A spatial index does not take the caller's name; its name is built from the table and the
    // shape field, in quotes.
    definition.add_index(Index_kind::spatial, "ignored", { "Shape" });
    const auto indexes = definition.indexes();
    ASSERT_EQ(indexes.size(), 4u);
    EXPECT_EQ(indexes[0].name, "IX_Prcls_1");
    EXPECT_EQ(indexes[1].name, "UX_Prcls_1");
    EXPECT_EQ(indexes[2].name, "IX_Prcls_2");
    EXPECT_EQ(indexes[3].name, "\"st_spindex__Parcels_Shape\"");
    // A table has at most one spatial index, so the second is refused whatever name it asks for.
    expect_code<Gdb::Index_exists_exception>(
        [&] { definition.add_index(Index_kind::spatial, "S", { "Shape" }); }, 3049, "S");
    // Collides with the generated IX_Prcls_1, as index names are compared without letter case.
    expect_code<Gdb::Index_exists_exception>(
        [&] { definition.add_index(Index_kind::plain, "ix_prcls_1", { "Name" }); }, 3049, "ix_prcls_1");
    expect_code<Gdb::Reserved_name_exception>(
        [&] { definition.add_index(Index_kind::plain, "GDB_CT1_5", { "Name" }); }, 3057, "GDB_CT1_5");
    expect_code<Gdb::Field_not_found_exception>(
        [&] { definition.add_index(Index_kind::plain, "I", { "Missing" }); }, 3017);
    // A generated name needs the table's name, so a table without one is refused before any index
    // is made.
    Table_definition unnamed;
    unnamed.add_field(Field_definition("A", Value_type::int32, 0), Add_field_mode::fail);
    expect_code<Gdb::Unnamed_table_exception>([&] { unnamed.add_index(Index_kind::plain, "", { "A" }); }, 3025);

    // A rename names the spatial index again; a table's own view name is
    // reserved.
    definition.set_name("Lots");
    EXPECT_EQ(definition.spatial_index_name(), "\"st_spindex__Lots_Shape\"");
    EXPECT_EQ(definition.previous_name(), "Parcels");
    // 124 letters and the four of the suffix make a name of 128 characters.
    const std::string view_name = std::string(124, 'a') + "_evw";
    expect_code<Gdb::Reserved_name_exception>([&] { definition.set_name(view_name); }, 3057, view_name);
    // The refused name was checked before anything changed, so the table is still called Lots.
    EXPECT_EQ(definition.name(), "Lots");
}

// Field lists read from the database file know less than the definition. Setting them must keep
// the spelling, alias and geometry details the definition already had, matched by name without
// letter case.
TEST(Table_definition, read_back_fields_keep_what_only_the_catalog_knew)
{
    auto definition = parcels();
    Field_definition named("Name", "Parcel name", Value_type::string, 50);
    definition.add_field(Field_definition("Code", Value_type::int32, 0), Add_field_mode::fail);
    // The old field has to go first, because adding in the fail mode refuses a name that exists.
    // The new one differs from it by its alias.
    definition.delete_field("Name");
    definition.add_field(named, Add_field_mode::fail);
    // The file reports upper-case names, no alias, no geometry details.
    std::vector<Field_definition> from_file
        = { Field_definition("OBJECTID", Value_type::object_id, 0), Field_definition("SHAPE", Value_type::geometry, 0),
              Field_definition("NAME", Value_type::string, 50), Field_definition("CODE", Value_type::int32, 0) };
    // Three indexes are passed in and two remain: the one for the primary key is left out, while
    // the unique index over two fields stays.
    definition.set_fields(from_file,
        { { Index_kind::primary_key, "PK_OID", { "ObjectID" } }, { Index_kind::plain, "IX_CODE", { "Code" } },
            { Index_kind::unique, "UX_TWO", { "ObjectID", "Code" } } });
    EXPECT_EQ(definition.field("name").name(), "Name");
    EXPECT_EQ(definition.field("name").alias(), "Parcel name");
    EXPECT_EQ(definition.field("shape").geometry_type(), 27656);
    EXPECT_EQ(definition.field("shape").spatial_ref()->wkid, 4326);
    const auto indexes = definition.indexes();
    ASSERT_EQ(indexes.size(), 2u);
    EXPECT_EQ(indexes[0].name, "IX_CODE");
    EXPECT_EQ(indexes[1].name, "UX_TWO");

    Field_definition coded("Kind", Value_type::int32, 0);
    // Ties a domain to subtype code 3 while no such subtype exists yet.
    coded.set_subtype_domain(3, "D");
    definition.add_field(coded, Add_field_mode::fail);
    // Setting subtypes that lack code 3 is allowed at this point; the mismatch is reported only
    // when the codes are validated. With subtype 3 added below, validation passes.
    definition.set_subtypes("Code", 1, { { 1, "One" } });
    EXPECT_THROW(definition.validate_subtype_codes(), Gdb::Subtype_invalid_exception);
    definition.set_subtypes("Code", 1, { { 1, "One" }, { 3, "Three" } });
    EXPECT_NO_THROW(definition.validate_subtype_codes());
    // Code now holds the subtype values, so it can no longer be deleted. Its indexes are not the
    // obstacle, as deleting an indexed field is allowed.
    EXPECT_THROW(definition.delete_field("CODE"), Gdb::Cannot_delete_field_exception);
}

// The order decides which indexes of two lists belong together. For spatial indexes the names are
// compared without quotes or letter case; other names are compared by their bytes.
TEST(Index_definition, spatial_indexes_come_first_then_names_byte_by_byte)
{
    const Gdb::Index_definition spatial_a { Index_kind::spatial, "\"st_a\"", {} };
    const Gdb::Index_definition spatial_b { Index_kind::spatial, "ST_B", {} };
    const Gdb::Index_definition upper { Index_kind::plain, "B", {} };
    const Gdb::Index_definition lower { Index_kind::unique, "a", {} };
    EXPECT_TRUE(Gdb::index_before(spatial_b, upper));
    EXPECT_FALSE(Gdb::index_before(upper, spatial_b));
    EXPECT_TRUE(Gdb::index_before(spatial_a, spatial_b));
    // The byte of a capital B (66) is lower than that of a small a (97), so B comes first,
    // contrary to alphabetical order.
    EXPECT_TRUE(Gdb::index_before(upper, lower));
    // Corresponding: neither comes first.
    const Gdb::Index_definition spatial_a_upper { Index_kind::spatial, "ST_A", { "x" } };
    // The quotes, the letter case and even the field list differ, yet neither index is before the
    // other, so the two count as the same one.
    EXPECT_FALSE(Gdb::index_before(spatial_a, spatial_a_upper));
    EXPECT_FALSE(Gdb::index_before(spatial_a_upper, spatial_a));
}

// An alter keeps the indexes that correspond and are equal (a spatial index
// only has to correspond), drops the others and creates what the new
// definition has left; both lists come in the index ordering.
TEST(Index_definition, an_alter_drops_and_creates_what_differs_in_the_index_ordering)
{
    using Indexes = std::vector<Gdb::Index_definition>;
    const Gdb::Index_definition a { Index_kind::plain, "A", { "x" } };
    const Gdb::Index_definition a_on_y { Index_kind::plain, "A", { "y" } };
    const Gdb::Index_definition a_unique { Index_kind::unique, "A", { "x" } };
    const Gdb::Index_definition a_lower { Index_kind::plain, "a", { "x" } };
    const Gdb::Index_definition b { Index_kind::plain, "B", { "x" } };
    const Gdb::Index_definition spatial { Index_kind::spatial, "st_spindex__Parcels_Shape", { "Shape" } };
    // Differs from the index above in the letter case of both name and field, which must not cause
    // a rebuild.
    const Gdb::Index_definition spatial_respelled { Index_kind::spatial, "ST_SPINDEX__PARCELS_SHAPE", { "SHAPE" } };
    const Gdb::Index_definition spatial_renamed { Index_kind::spatial, "st_spindex__Lots_Shape", { "Shape" } };
    // In the ordered case b is kept, A is dropped, and the spatial index is created before a,
    // although the lists came in another order. A and a do not correspond, because names of other
    // kinds are matched by their bytes.
    const struct
    {
        const char* what;
        Indexes old_indexes;
        Indexes new_indexes;
        Indexes dropped;
        // In the last case two new indexes share the name A, and only the first of them is
        // created.
        Indexes created;
    } cases[] = {
        { "unchanged", { a, spatial }, { spatial, a }, {}, {} },
        { "other fields", { a }, { a_on_y }, { a }, { a_on_y } },
        { "other kind", { a }, { a_unique }, { a }, { a_unique } },
        { "other letter case", { a }, { a_lower }, { a }, { a_lower } },
        { "spatial respelled", { spatial }, { spatial_respelled }, {}, {} },
        { "spatial removed", { spatial, a }, { a }, { spatial }, {} },
        { "spatial renamed", { spatial }, { spatial_renamed }, { spatial }, { spatial_renamed } },
        { "ordered", { b, a }, { spatial, b, a_lower }, { a }, { spatial, a_lower } },
        { "first of two corresponding", {}, { a_on_y, a }, {}, { a_on_y } },
    };
    // Index equality ignores the letter case of names: the names are
    // compared on their own too.
    const auto names = [](const Indexes& indexes) {
        // Gathers the names as plain strings, whose comparison does respect letter case. Without
        // this, dropping a in place of A would pass unnoticed.
        std::vector<std::string> names;
        for (const Gdb::Index_definition& index : indexes)
            names.push_back(index.name);
        return names;
    };
    for (const auto& c : cases) {
        const Gdb::Index_changes changes = Gdb::index_changes(c.old_indexes, c.new_indexes);
        EXPECT_EQ(changes.to_drop, c.dropped) << c.what;
        EXPECT_EQ(names(changes.to_drop), names(c.dropped)) << c.what;
        EXPECT_EQ(changes.to_create, c.created) << c.what;
        EXPECT_EQ(names(changes.to_create), names(c.created)) << c.what;
    }
}

// The catalog row tells a feature class from a plain table by its subtype columns: 1 and a
// geometry code for the former, -1 in both for the latter. The path is a backslash and the table's
// name.
TEST(Table_definition, catalog_values_by_geometry_type)
{
    const auto feature_class = parcels().catalog_values();
    EXPECT_EQ(feature_class.path, "\\Parcels");
    EXPECT_EQ(feature_class.subtype_1, 1);
    EXPECT_EQ(feature_class.subtype_2, 4);
    EXPECT_EQ(feature_class.info_1, "Shape");
    Table_definition table;
    table.set_name("T");
    const auto columns = table.catalog_values();
    EXPECT_EQ(columns.subtype_1, -1);
    EXPECT_EQ(columns.subtype_2, -1);
    EXPECT_EQ(columns.info_1, "");
    // Pairs of the geometry type a field holds and the code the catalog stores for it. The polygon
    // type 27656, used by most tests here, becomes 4.
    const std::pair<int, int> codes[] = { { 513, 1 }, { 8710, 2 }, { 25607, 3 }, { 27656, 4 }, { 3077, 5 },
        { 5122, 13 }, { 5123, 15 }, { 5124, 16 } };
    for (const auto& [type, code] : codes) {
        Table_definition definition;
        definition.set_name("G");
        definition.add_field(Field_definition::geometry("Shape", type, 0), Add_field_mode::fail);
        EXPECT_EQ(definition.catalog_values().subtype_2, code) << type;
    }
    // Type 1 has no catalog code. The field can still be added; the exception comes when the
    // catalog values are asked for.
    Table_definition odd;
    odd.set_name("G");
    odd.add_field(Field_definition::geometry("Shape", 1, 0), Add_field_mode::fail);
    EXPECT_THROW(odd.catalog_values(), Gdb::Invalid_shape_type_exception);
}

// Some settings have no column or field of their own and live only in the document. Both ways of
// copying must carry them, which the comparison of the written documents confirms.
TEST(Table_definition, copies_keep_what_only_the_xml_carries)
{
    // Goes through the document once, so that the definition being copied is one that was read and
    // not merely built in memory.
    auto definition = read(xml_of(parcels()));
    definition.set_alias_name("Land parcels");
    definition.set_model_name("Parcel");
    definition.set_extension_properties("<PropertyArray xsi:type=\"typens:ArrayOfPropertySetProperty\"><P/>"
                                        "</PropertyArray>");
    const Table_definition copy(definition);
    EXPECT_EQ(copy.alias_name(), "Land parcels");
    EXPECT_EQ(copy.model_name(), "Parcel");
    EXPECT_EQ(copy.extension_properties(), definition.extension_properties());
    EXPECT_EQ(xml_of(copy), xml_of(definition));
    Table_definition assigned;
    assigned.set_name("Old");
    // Unlike the copy constructor, assignment has an earlier name to remember.
    assigned = definition;
    EXPECT_EQ(assigned.previous_name(), "Old");
    EXPECT_EQ(xml_of(assigned), xml_of(definition));
}

// Growing an extent returns whether it changed. The first envelope sets it, the second lies inside
// and changes nothing, and the third reaches past 10 to 20.
TEST(Table_definition, extent_and_domains)
{
    auto definition = parcels();
    EXPECT_TRUE(definition.grow_extent(Vexa_runtimecore::Geometry::Envelope(0, 0, 10, 10)));
    EXPECT_FALSE(definition.grow_extent(Vexa_runtimecore::Geometry::Envelope(1, 1, 2, 2)));
    EXPECT_TRUE(definition.grow_extent(Vexa_runtimecore::Geometry::Envelope(5, 5, 20, 20)));
    EXPECT_TRUE(Gdb::referenced_domain_names(definition).empty());
    Field_definition a("A", Value_type::int32, 0);
    a.set_domain_name("Codes");
    Field_definition b("B", Value_type::int32, 0);
    b.set_domain_name("Codes");
    definition.add_field(a, Add_field_mode::fail);
    definition.add_field(b, Add_field_mode::fail);
    // Two fields use the same domain, and the set names it once.
    EXPECT_EQ(Gdb::referenced_domain_names(definition), std::set<std::string>({ "Codes" }));
}

// Writes a feature class with subtypes, editor tracking and an index, checks telling pieces of the
// text, then reads it back and compares both the values and the bytes.
TEST(Table_definition, a_feature_class_round_trips_through_its_document)
{
    auto definition = parcels();
    definition.set_dsid(7);
    definition.add_index(Index_kind::spatial, "", { "Shape" });
    definition.add_field(Field_definition("Kind", Value_type::int16, 0), Add_field_mode::fail);
    definition.add_field(Field_definition("Since", Value_type::date, 0), Add_field_mode::fail);
    definition.set_subtypes("Kind", 1, { { 1, "Private" }, { 2, "Public" } });
    definition.set_editor_tracking("", "", "Editor", "Edited");
    const std::string xml = xml_of(definition);
    EXPECT_EQ(xml.rfind("<DEFeatureClassInfo xsi:type=\"typens:DEFeatureClassInfo\" xmlns:xsi=", 0), 0u) << xml;
    // The document holds the name qualified with main, while the definition read back has the bare
    // name Parcels.
    for (const char* piece : { "<CatalogPath>\\main.Parcels</CatalogPath><Name>main.Parcels</Name>", "<DSID>7</DSID>",
             "<HasOID>true</HasOID><OIDFieldName>ObjectID</OIDFieldName>",
             "<CLSID>{52353152-891A-11D0-BEC6-00805F7C4268}</CLSID>",
             "<ExtensionProperties xsi:type=\"typens:PropertySet\"><PropertyArray "
             "xsi:type=\"typens:ArrayOfPropertySetProperty\"/></ExtensionProperties>",
             "<ShapeType>vexaGeometryPolygon</ShapeType><ShapeFieldName>Shape</ShapeFieldName>",
             "<HasSpatialIndex>true</HasSpatialIndex>", "<SubtypeFieldName>Kind</SubtypeFieldName>",
             "<EditorTrackingEnabled>true</EditorTrackingEnabled>", "<WKID>4326</WKID>" })
        EXPECT_NE(xml.find(piece), std::string::npos) << piece;
    const auto back = read(xml);
    EXPECT_EQ(back.name(), "Parcels");
    EXPECT_EQ(back.subtypes(), definition.subtypes());
    EXPECT_EQ(back.field("Shape").geometry_type(), 27656);
    EXPECT_EQ(back.field("Shape").spatial_ref()->wkid, 4326);
    // The spatial index is not in the document: the file knows it.
    auto expected = definition;
    // Sets the same fields again with an empty index list, which removes the spatial index from
    // the copy and nothing else. Without this step the comparison with the definition read back
    // would fail.
    expected.set_fields(expected.get_fields(), {});
    EXPECT_TRUE(back == expected);
    EXPECT_EQ(xml_of(back), xml_of(expected));
}

// A name with a blank has to be quoted in the document, and subtype defaults have to be converted
// from the stored type to the type of their field.
TEST(Table_definition, subtype_defaults_and_names_with_blanks)
{
    Table_definition definition;
    definition.set_name("Land Use");
    definition.add_field(Field_definition("Kind", Value_type::int32, 0), Add_field_mode::fail);
    definition.add_field(Field_definition("Size", Value_type::int16, 0), Add_field_mode::fail);
    definition.add_field(Field_definition("Since", Value_type::date, 0), Add_field_mode::fail);
    definition.set_subtypes("Kind", 1, { { 1, "One" } });
    const std::string table_xml = xml_of(definition);
    // The name is first quoted for its blank and then escaped for XML, and reading undoes both.
    EXPECT_NE(table_xml.find("<CatalogPath>\\main.&quot;Land Use&quot;</CatalogPath>"), std::string::npos);
    // A plain table has another class id than a feature class, and no FeatureType element.
    EXPECT_NE(table_xml.find("<CLSID>{7A566981-C114-11D2-8A28-006097AFF44E}</CLSID>"), std::string::npos);
    EXPECT_EQ(table_xml.find("FeatureType"), std::string::npos);

    // A subtype default of 5.0 for an int16 field and a date default of
    // 25569 as the stored OLE date.
    std::string xml = table_xml;
    const std::string infos = "<FieldInfos xsi:type=\"typens:ArrayOfSubtypeFieldInfo\">";
    // Inserts directly behind the opening tag of the list. One entry has an empty DomainName and
    // the other none at all; the reader must accept both.
    xml.insert(xml.find(infos) + infos.size(),
        "<SubtypeFieldInfo><FieldName>Size</FieldName><DomainName /><DefaultValue "
        "xsi:type=\"xs:double\">5</DefaultValue></SubtypeFieldInfo><SubtypeFieldInfo><FieldName>Since</FieldName>"
        "<DefaultValue xsi:type=\"xs:double\">25569</DefaultValue></SubtypeFieldInfo>");
    const auto back = read(xml);
    EXPECT_EQ(back.name(), "Land Use");
    // The stored double 5 has to become an int16, or the comparison with the typed value fails.
    EXPECT_EQ(back.field("Size").subtype_default(1), Gdb::Row_value(std::int16_t(5)));
    // OLE dates count days from 30 December 1899, and 25569 days lead to 1 January 1970, which is
    // 0 in milliseconds.
    EXPECT_EQ(back.field("Since").subtype_default(1).get_date().milliseconds(), 0);
    EXPECT_NE(xml_of(back).find("<DefaultValue xsi:type=\"xs:double\">25569</DefaultValue>"), std::string::npos);
}

// Damages a valid document in several ways and expects the one XML error, then covers definitions
// that can be read or built but not written.
TEST(Table_definition, documents_the_reader_refuses)
{
    const std::string good = xml_of(parcels());
    // Returns a copy of the good document with one element cut out, contents included. The start
    // tag is searched without its closing bracket so that tags with attributes match too.
    const auto without = [&](const std::string& element) {
        std::string xml = good;
        const auto start = xml.find("<" + element);
        const auto end = xml.find("</" + element + ">", start);
        // The 3 stands for the two characters before the name in the end tag and the one after it.
        xml.erase(start, end + element.size() + 3 - start);
        return xml;
    };
    // Each of these elements is required: leaving one out is an error and does not fall back to a
    // default.
    for (const char* element : { "ChildrenExpanded", "ExtensionProperties", "RelationshipClassNames", "AliasName",
             "ControllerMemberships", "IsTimeInUTC", "HasM" }) {
        expect_code<Gdb::Bad_xml_exception>([&] { read(without(element)); }, 3003);
    }
    std::string renamed = good;
    // Position 1 lies behind the opening bracket, and DEFeatureClassInfo has 18 letters.
    renamed.replace(1, 18, "DEOtherInfo");
    expect_code<Gdb::Bad_xml_exception>([&] { read(renamed); }, 3003);
    // Cut anywhere, the document is malformed and nothing else.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        expect_code<Gdb::Bad_xml_exception>([&] { read(good.substr(0, cut)); }, 3003);

    // A controller membership makes the definition read-only.
    std::string controlled = good;
    const std::string memberships = "<ControllerMemberships xsi:type=\"typens:ArrayOfControllerMembership\">";
    // The membership goes into the list of the good document, which otherwise stays as it was.
    controlled.insert(controlled.find(memberships) + memberships.size(),
        "<ControllerMembership xsi:type=\"typens:TopologyMembership\"><Name>T</Name></ControllerMembership>");
    const auto read_only = read(controlled);
    EXPECT_FALSE(read_only.is_editable());
    // Such a definition can be read but not written: write_xml refuses it with the same code as an
    // attempt to delete a field.
    expect_code<Gdb::Table_not_editable_exception>([&] { xml_of(read_only); }, 3016, "Parcels");

    // Nothing can be written for a feature class without a spatial reference.
    Table_definition bare;
    bare.set_name("Bare");
    // This constructor sets no geometry details, unlike the one parcels() uses for its shape, so
    // there is no spatial reference to write.
    bare.add_field(Field_definition("Shape", Value_type::geometry, 0), Add_field_mode::fail);
    expect_code<Gdb::Invalid_shape_type_exception>(
        [&] { xml_of(bare); }, 3007, "Feature class written without a spatial reference");
    // A definition with nothing set, not even a name, is refused with a different kind of
    // exception, whose message is empty.
    expect_code<Common::Null_value_exception>([&] { xml_of(Table_definition()); }, 2);
}

} // namespace Table_definition_test
