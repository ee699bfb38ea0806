/*
 * Checks the built-in catalog type tables, the functions that turn item and relationship kinds
 * into UUIDs and back, and the XML form of a historical marker. The tables refer to each other by
 * row index, so the first test pins row positions as well as contents. The mapping tests compare
 * GUIDs as upper-case braced text and single out the kinds that do not survive a round trip. The
 * marker tests write a document, read it back through the item reader, and then feed it documents
 * it has to refuse.
 */
#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Historical_marker.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/catalog_type_tables.h"
#include "geodatabase/definitions/catalog_types.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/names/hex_text.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Common = Vexa_runtimecore::Common;

// The flag asks for braces, so the result can be compared directly with the UUID constants below,
// and a failed check prints readable text instead of bytes.
std::string text(const Gdb::Guid& guid)
{
    return Gdb::guid_to_string(guid, true);
}

// Keeps the order of the input, so comparing the result also checks the order in which a kind
// lists its UUIDs.
std::vector<std::string> texts(const std::vector<Gdb::Guid>& guids)
{
    std::vector<std::string> result;
    for (const Gdb::Guid& guid : guids)
        result.push_back(text(guid));
    return result;
}

// These are written in the same upper-case braced form that text() returns; any other spelling of
// the same UUID would fail the string comparisons.
constexpr char table_uuid[] = "{CD06BC3B-789D-4C51-AAFA-A467912B8965}";
constexpr char feature_class_uuid[] = "{70737809-852C-4A03-9E22-2CECEA5B9BFA}";
constexpr char range_domain_uuid[] = "{C29DA988-8C3E-45F7-8B5C-18E51EE7BEB4}";
constexpr char coded_domain_uuid[] = "{8C368B12-A12E-4C7E-9638-C9C64E69E98F}";
constexpr char replica_dataset_of_uuid[] = "{D022DE33-45BD-424C-88BF-5B1B6B957BD3}";
constexpr char sync_dataset_of_uuid[] = "{79CC71C8-B7D9-4141-9014-B6373E236ABB}";

// Dereferences the parse result without a check, so the argument has to be a well-formed UUID.
Gdb::Guid guid(const std::string& text)
{
    return *Gdb::guid_from_string(text);
}

TEST(Catalog_type_tables, hold_every_built_in_type_once_with_valid_parents)
{
    ASSERT_EQ(std::size(Gdb::catalog_item_types), 34u);
    ASSERT_EQ(std::size(Gdb::catalog_relationship_types), 18u);
    // One set collects the UUIDs of both tables, so a UUID shared between an item type and a
    // relationship type would show up as well: 34 + 18 rows must leave 52 entries.
    std::set<std::string_view> uuids;
    for (const auto& type : Gdb::catalog_item_types) {
        // An assertion rather than an expectation, because guid() on the next line dereferences
        // the same parse result.
        ASSERT_TRUE(Gdb::guid_from_string(type.uuid)) << type.name;
        // Parsing and formatting again must give the identical string, which holds the table to
        // upper-case digits and braces.
        EXPECT_EQ(text(guid(std::string(type.uuid))), type.uuid) << "upper-case braced text";
        uuids.insert(type.uuid);
        // parent is a row index into this same table of 34 rows, so 33 is the highest usable
        // value.
        EXPECT_LT(type.parent, 34);
    }
    for (const auto& type : Gdb::catalog_relationship_types) {
        EXPECT_EQ(text(guid(std::string(type.uuid))), type.uuid) << type.name;
        uuids.insert(type.uuid);
    }
    EXPECT_EQ(uuids.size(), 52u);
    EXPECT_EQ(Gdb::catalog_item_types[0].name, "Item");
    // Row 0 is the root of the type tree, and -1 stands for having no parent. It must not be used
    // as an index.
    EXPECT_EQ(Gdb::catalog_item_types[0].parent, -1);
    // A few rows whole, from both ends and the middle of each list.
    const auto& coded = Gdb::catalog_item_types[33];
    EXPECT_EQ(coded.name, "Coded Value Domain");
    EXPECT_EQ(coded.uuid, coded_domain_uuid);
    EXPECT_EQ(Gdb::catalog_item_types[coded.parent].name, "Domain");
    const auto& table = Gdb::catalog_item_types[22];
    EXPECT_EQ(table.uuid, table_uuid);
    EXPECT_EQ(Gdb::catalog_item_types[table.parent].name, "AbstractTable");
    const auto& last = Gdb::catalog_relationship_types[17];
    EXPECT_EQ(last.name, "DatasetOfSyncDataset");
    EXPECT_EQ(last.uuid, sync_dataset_of_uuid);
    // origin and destination are row numbers in catalog_item_types, not in the relationship table,
    // so moving an item type row also changes what the relationships refer to.
    EXPECT_EQ(Gdb::catalog_item_types[last.origin].name, "Sync Dataset");
    EXPECT_EQ(Gdb::catalog_item_types[last.destination].name, "Dataset");
    EXPECT_EQ(last.is_containment, 0);
    const auto& first = Gdb::catalog_relationship_types[0];
    EXPECT_EQ(first.uuid, "{0D10B3A7-2F64-45E6-B7AC-2FC27BF2133C}");
    EXPECT_EQ(first.is_containment, 1);
}

TEST(Catalog_types, map_item_kinds_to_uuids_and_back)
{
    // Kinds 2 and 3 each cover two concrete types, which is why the function returns a list. Kinds
    // outside the known range, here 0 and 12, give an empty list instead of an exception.
    EXPECT_EQ(texts(Gdb::item_type_uuids(2)), (std::vector<std::string> { table_uuid, feature_class_uuid }));
    EXPECT_EQ(texts(Gdb::item_type_uuids(3)), (std::vector<std::string> { range_domain_uuid, coded_domain_uuid }));
    EXPECT_TRUE(Gdb::item_type_uuids(0).empty());
    EXPECT_TRUE(Gdb::item_type_uuids(12).empty());
    // The kinds with exactly one UUID map back to themselves. Kinds 2 and 3 are left out because
    // they have two, and 10 and 11 because they do not read back.
    for (std::int32_t kind : { 1, 4, 5, 6, 7, 8, 9 }) {
        const auto uuids = Gdb::item_type_uuids(kind);
        ASSERT_EQ(uuids.size(), 1u) << kind;
        EXPECT_EQ(Gdb::item_kind_of(uuids[0]), kind);
    }
    // The second UUID of kind 2 leads back to 2 just as a table would, so the kind alone does not
    // tell a feature class from a table.
    EXPECT_EQ(Gdb::item_kind_of(guid(feature_class_uuid)), 2);
    // The sync types and the abstract domain map to no kind.
    EXPECT_EQ(Gdb::item_kind_of(Gdb::item_type_uuids(10)[0]), 0);
    EXPECT_EQ(Gdb::item_kind_of(Gdb::item_type_uuids(11)[0]), 0);
    EXPECT_EQ(Gdb::item_kind_of(guid("{8637F1ED-8C04-4866-A44A-1CB8288B3C63}")), 0);
    EXPECT_EQ(Gdb::item_kind_of(Gdb::Guid {}), 0);
}

TEST(Catalog_types, item_type_uuid_picks_feature_class_by_geometry_and_refuses_ambiguous_kinds)
{
    Gdb::Table_definition plain;
    plain.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    EXPECT_EQ(text(Gdb::item_type_uuid(2, plain)), table_uuid);
    // The copy differs from plain by its geometry field alone, so that field is what changes the
    // answer for kind 2.
    Gdb::Table_definition features = plain;
    features.add_field(Gdb::Field_definition::geometry("Shape", 25607, 4326), Gdb::Add_field_mode::fail);
    EXPECT_EQ(text(Gdb::item_type_uuid(2, features)), feature_class_uuid);
    // Kind 4 has a single UUID, so the table definition has no influence on the result.
    EXPECT_EQ(text(Gdb::item_type_uuid(4, plain)), range_domain_uuid);
    // Kind 3 has two UUIDs and a table definition cannot choose between them, while 0 and 12 have
    // none. All three end in the same error.
    for (std::int32_t kind : { 3, 0, 12 }) {
        try {
            Gdb::item_type_uuid(kind, plain);
            // Reached only when the call above returns. The try block is used because the code and
            // facility of the exception are checked too.
            ADD_FAILURE() << kind;
        } catch (const Common::Internal_error_exception& error) {
            EXPECT_EQ(error.code(), 19);
            EXPECT_EQ(error.facility(), Common::facility_geodatabase);
        }
    }
}

TEST(Catalog_types, relationship_kind_five_is_written_as_replica_dataset_and_read_from_sync_dataset)
{
    // Kinds 0 and 6 lie just outside the range 1 to 5. They still yield a result, unlike
    // item_type_uuid, which throws for a kind it cannot resolve.
    const std::vector<std::pair<std::int32_t, std::string>> written = {
        { 1, "{725BADAB-3452-491B-A795-55F32D67229C}" },
        { 2, "{17E08ADB-2B31-4DCD-8FDD-DF529E88F843}" },
        { 3, "{DC78F1AB-34E4-43AC-BA47-1C4EABD0E7C7}" },
        { 4, "{CC28387C-441F-4D7C-A802-41A160317FE0}" },
        { 5, replica_dataset_of_uuid },
        { 0, "{00000000-0000-0000-0000-000000000000}" },
        { 6, "{00000000-0000-0000-0000-000000000000}" },
    };
    for (const auto& [kind, uuid] : written)
        EXPECT_EQ(text(Gdb::relationship_type_uuid(kind)), uuid) << kind;
    for (std::int32_t kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(Gdb::relationship_kind_of(Gdb::relationship_type_uuid(kind)), kind);
    // Kept as stored files expect: kind 5 does not read back.
    EXPECT_EQ(Gdb::relationship_kind_of(Gdb::relationship_type_uuid(5)), 0);
    // Kind 5 is asymmetric: it is written with the replica dataset UUID but recognised by the sync
    // dataset UUID. Making both directions use one UUID would change what is written or what is
    // understood.
    EXPECT_EQ(Gdb::relationship_kind_of(guid(sync_dataset_of_uuid)), 5);
    EXPECT_EQ(Gdb::relationship_kind_of(Gdb::Guid {}), 0);
}

// is_root decides whether the start tag carries the namespace declarations.
std::string written(const Gdb::Historical_marker& marker, bool is_root)
{
    Gdb::Xml_item_writer writer;
    marker.write_xml(writer, is_root);
    return std::string(writer.text());
}

TEST(Historical_marker, round_trips_name_and_time_stamp_rounded_up_to_the_second)
{
    Gdb::Historical_marker marker;
    EXPECT_EQ(marker.item_type(), 9);
    EXPECT_EQ(marker.time_stamp().milliseconds(), 0);
    EXPECT_TRUE(marker.name().empty());
    marker.set_name("Before <survey> & \"after\"");
    // The 123 milliseconds push the time from 22:13:20 up to 22:13:21, so the document shows a
    // zero fraction and reading it back gives 1'700'000'001'000, not the value set here.
    marker.set_time_stamp(Common::Date_time(1'700'000'000'123));
    const std::string document = written(marker, true);
    EXPECT_EQ(document,
        "<GPHistoricalMarker xsi:type=\"typens:GPHistoricalMarker\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:typens=\"http://www.vexa.com/schemas/Vexa/10.1\"><Name>Before &lt;survey&gt; &amp; "
        "&quot;after&quot;</Name><TimeStamp xsi:type=\"xs:dateTime\">2023-11-14T22:13:21.000000</TimeStamp>"
        "</GPHistoricalMarker>");
    EXPECT_EQ(written(marker, false).find("xmlns"), std::string::npos);

    Gdb::Xml_item_reader reader;
    // The reader points into document, which therefore has to stay alive and unchanged until
    // read_xml is done.
    reader.open(document.data(), document.size());
    Gdb::Historical_marker read;
    read.read_xml(reader);
    EXPECT_EQ(read.name(), marker.name());
    EXPECT_EQ(read.time_stamp().milliseconds(), 1'700'000'001'000);

    // The prefixed element name and a dotted, quoted name are accepted.
    const std::string prefixed_document = "<typens:GPHistoricalMarker><Name>owner.\"DEFAULT\"</Name><TimeStamp "
                                          "xsi:type=\"xs:dateTime\">1970-01-01T00:00:01.000000Z</TimeStamp>"
                                          "</typens:GPHistoricalMarker>";
    Gdb::Xml_item_reader prefixed;
    prefixed.open(prefixed_document.data(), prefixed_document.size());
    // The same marker is filled a second time, so the new name and time must replace the old ones.
    // Of the dotted name only the last part remains, without its quotes, and the trailing Z is
    // accepted although the writer leaves it out.
    read.read_xml(prefixed);
    EXPECT_EQ(read.name(), "DEFAULT");
    EXPECT_EQ(read.time_stamp().milliseconds(), 1000);
}

TEST(Historical_marker, refuses_other_elements_and_time_stamps_of_another_type)
{
    // The marker is thrown away, since these cases only look at the exception that leaves read_xml
    // or open.
    const auto read = [](const std::string& document) {
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        Gdb::Historical_marker marker;
        marker.read_xml(reader);
    };
    try {
        // Name and TimeStamp are well formed here, so the root's name is the one reason for the
        // refusal.
        read("<GPMarker><Name>A</Name><TimeStamp xsi:type=\"xs:dateTime\">2020-01-01T00:00:00Z</TimeStamp></GPMarker>");
        ADD_FAILURE();
    } catch (const Gdb::Bad_xml_exception& error) {
        EXPECT_EQ(error.code(), 3003);
    }
    EXPECT_THROW(read("<GPHistoricalMarker/>"), Gdb::Bad_xml_exception);
    EXPECT_THROW(read("<GPHistoricalMarker><Name>A</Name></GPHistoricalMarker>"), Gdb::Bad_xml_exception);
    try {
        // The structure is complete and only the xsi:type is wrong. That gives code 1020 instead
        // of the 3003 of a wrong root, so the two failures can be told apart.
        read("<GPHistoricalMarker><Name>A</Name><TimeStamp xsi:type=\"xs:string\">x</TimeStamp></GPHistoricalMarker>");
        ADD_FAILURE();
    } catch (const Common::Exception& error) {
        EXPECT_EQ(error.code(), 1020);
    }
}

} // namespace
