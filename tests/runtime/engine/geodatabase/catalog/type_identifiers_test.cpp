// The catalog's built-in type rows, and the maps between item type and
// relationship codes and the identifiers the catalog stores.

#include "geodatabase/catalog/type_identifiers.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/catalog/catalog_type_tables.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/names/hex_text.h"

#include <gtest/gtest.h>

#include <set>

namespace type_identifiers_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Common = Vexa_runtimecore::Common;

// Renders an identifier with braces, the form of the constants below, so that checks compare
// strings and a failure prints something readable.
std::string text(const Gdb::Guid& guid)
{
    return Gdb::guid_to_string(guid, true);
}

// Keeps the order of the identifiers, so comparisons with its result check the order too.
std::vector<std::string> texts(const std::vector<Gdb::Guid>& guids)
{
    std::vector<std::string> result;
    for (const Gdb::Guid& guid : guids)
        result.push_back(text(guid));
    return result;
}

// These constants are compared as exact strings, so they must stay braced and in upper case; a
// lower-case digit would fail a check even for the right identifier.
constexpr char table_uuid[] = "{CD06BC3B-789D-4C51-AAFA-A467912B8965}";
constexpr char feature_class_uuid[] = "{70737809-852C-4A03-9E22-2CECEA5B9BFA}";
constexpr char range_domain_uuid[] = "{C29DA988-8C3E-45F7-8B5C-18E51EE7BEB4}";
constexpr char coded_domain_uuid[] = "{8C368B12-A12E-4C7E-9638-C9C64E69E98F}";
constexpr char replica_dataset_of_uuid[] = "{D022DE33-45BD-424C-88BF-5B1B6B957BD3}";
constexpr char sync_dataset_of_uuid[] = "{79CC71C8-B7D9-4141-9014-B6373E236ABB}";

// The result of the parse is dereferenced unchecked, so the text must be a valid identifier.
Gdb::Guid guid(const std::string& text)
{
    return *Gdb::guid_from_string(text);
}

TEST(Catalog_type_tables, hold_every_built_in_type_once_with_valid_parents)
{
    // The counts are fatal checks because rows up to 33 and 17 are indexed further down.
    ASSERT_EQ(std::size(Gdb::catalog_item_types), 34u);
    ASSERT_EQ(std::size(Gdb::catalog_relationship_types), 18u);
    // One set for both tables, so an identifier shared between an item type and a relationship
    // type counts as a duplicate as well.
    std::set<std::string_view> uuids;
    for (const auto& type : Gdb::catalog_item_types) {
        // Must come before the next line, where guid() would dereference an empty result.
        ASSERT_TRUE(Gdb::guid_from_string(type.uuid)) << type.name;
        // Parsing and printing again has to give back the same characters, which rejects rows in
        // lower case or without braces.
        EXPECT_EQ(text(guid(std::string(type.uuid))), type.uuid) << "upper-case braced text";
        uuids.insert(type.uuid);
        // A parent is a row index into this same table, hence the limit of 34. The root row has
        // -1.
        EXPECT_LT(type.parent, 34);
    }
    for (const auto& type : Gdb::catalog_relationship_types) {
        EXPECT_EQ(text(guid(std::string(type.uuid))), type.uuid) << type.name;
        uuids.insert(type.uuid);
    }
    // 34 + 18 = 52; a single repeated identifier would leave 51.
    EXPECT_EQ(uuids.size(), 52u);
    EXPECT_EQ(Gdb::catalog_item_types[0].name, "Item");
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
    // Origin and destination index the item type table, not the relationship table that holds this
    // row.
    EXPECT_EQ(Gdb::catalog_item_types[last.origin].name, "Sync Dataset");
    EXPECT_EQ(Gdb::catalog_item_types[last.destination].name, "Dataset");
    EXPECT_EQ(last.is_containment, 0);
    const auto& first = Gdb::catalog_relationship_types[0];
    EXPECT_EQ(first.uuid, "{0D10B3A7-2F64-45E6-B7AC-2FC27BF2133C}");
    EXPECT_EQ(first.is_containment, 1);
}

TEST(Type_identifiers, text_is_braced_upper_case_in_storage_order)
{
    Gdb::Guid bytes {};
    // Multiplying by 17 gives 00, 11, 22 and so on up to 15 * 17 = 255 (FF), so each byte shows
    // its position in the text. A layout that swaps the first four bytes would print 33221100
    // instead.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 17);
    EXPECT_EQ(text(bytes), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    // Lower-case digits are accepted on reading, though the output is upper case.
    EXPECT_EQ(guid("{00112233-4455-6677-8899-aabbccddeeff}"), bytes);
}

TEST(Type_identifiers, map_item_type_codes_to_identifiers_and_back)
{
    // Code 2 covers plain tables and feature classes, and code 3 covers both kinds of domain. The
    // order is part of the result.
    EXPECT_EQ(texts(Gdb::type_identifiers(2)), (std::vector<std::string> { table_uuid, feature_class_uuid }));
    EXPECT_EQ(texts(Gdb::type_identifiers(3)), (std::vector<std::string> { range_domain_uuid, coded_domain_uuid }));
    EXPECT_TRUE(Gdb::type_identifiers(0).empty());
    EXPECT_TRUE(Gdb::type_identifiers(12).empty());
    // The codes with exactly one identifier, which can therefore be mapped there and back.
    for (std::int32_t kind : { 1, 4, 5, 6, 7, 8, 9 }) {
        const auto uuids = Gdb::type_identifiers(kind);
        ASSERT_EQ(uuids.size(), 1u) << kind;
        EXPECT_EQ(Gdb::item_type_of(uuids[0]), kind);
    }
    EXPECT_EQ(Gdb::item_type_of(guid(feature_class_uuid)), 2);
    // The sync types and the abstract domain map to no kind.
    EXPECT_EQ(Gdb::item_type_of(Gdb::type_identifiers(10)[0]), 0);
    // Codes 10 and 11 do have an identifier, unlike 0 and 12, but reading it back gives 0: the map
    // works in one direction for them.
    EXPECT_EQ(Gdb::item_type_of(Gdb::type_identifiers(11)[0]), 0);
    EXPECT_EQ(Gdb::item_type_of(guid("{8637F1ED-8C04-4866-A44A-1CB8288B3C63}")), 0);
    EXPECT_EQ(Gdb::item_type_of(Gdb::Guid {}), 0);
}

TEST(Type_identifiers, a_single_identifier_is_the_feature_class_by_geometry_and_none_for_two)
{
    Gdb::Table_definition plain;
    plain.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    EXPECT_EQ(text(Gdb::single_type_identifier(2, plain)), table_uuid);
    // The copy differs from plain by one geometry field, so that field alone turns the answer from
    // table to feature class for the same code 2.
    Gdb::Table_definition features = plain;
    features.add_field(Gdb::Field_definition::geometry("Shape", 25607, 4326), Gdb::Add_field_mode::fail);
    EXPECT_EQ(text(Gdb::single_type_identifier(2, features)), feature_class_uuid);
    EXPECT_EQ(text(Gdb::single_type_identifier(4, plain)), range_domain_uuid);
    // Code 3 has two identifiers with nothing to choose between them, while 0 and 12 have none.
    // Both situations end in the same internal error.
    for (std::int32_t kind : { 3, 0, 12 }) {
        try {
            Gdb::single_type_identifier(kind, plain);
            ADD_FAILURE() << kind;
        } catch (const Common::Internal_error_exception& error) {
            EXPECT_EQ(error.code(), 19);
            EXPECT_EQ(error.facility(), Common::facility_geodatabase);
        }
    }
}

TEST(Type_identifiers, relationship_codes_map_both_ways)
{
    // Codes outside 1 to 5 yield the all-zero identifier and do not throw, in contrast to
    // single_type_identifier.
    const std::vector<std::pair<std::int32_t, std::string>> written = {
        { 1, "{725BADAB-3452-491B-A795-55F32D67229C}" },
        { 2, "{17E08ADB-2B31-4DCD-8FDD-DF529E88F843}" },
        { 3, "{DC78F1AB-34E4-43AC-BA47-1C4EABD0E7C7}" },
        { 4, "{CC28387C-441F-4D7C-A802-41A160317FE0}" },
        { 5, replica_dataset_of_uuid },
        { 0, "{00000000-0000-0000-0000-000000000000}" },
        { 6, "{00000000-0000-0000-0000-000000000000}" },
    };
    for (const auto& [code, identifier] : written)
        EXPECT_EQ(text(Gdb::relationship_type_identifier(code)), identifier) << code;
    // Every code reads back from the identifier it is written with.
    for (std::int32_t code = 1; code <= 5; ++code)
        EXPECT_EQ(Gdb::relationship_type_of(Gdb::relationship_type_identifier(code)), code);
    // This identifier has a row in the relationship table but no code, so it reads as 0, just like
    // an unknown one.
    EXPECT_EQ(Gdb::relationship_type_of(guid(sync_dataset_of_uuid)), 0);
    // A code such as 6 is therefore lost on the way: it is written as zeros and comes back as 0.
    EXPECT_EQ(Gdb::relationship_type_of(Gdb::Guid {}), 0);
}

} // namespace type_identifiers_test
