// Domains of a real geodatabase file: stored into GDB_Items (read back with
// the sqlite3 tool), opened by name through the domain cache, opened again
// on a fresh connection, and a store that refreshes the live instance its
// holders share.

#include "geodatabase/database/domains.h"

#include "Scratch_database.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/tables/Table.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

namespace domains_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Row_value;
using Gdb::Value_type;
using namespace geodatabase_test;
namespace fs = std::filesystem;

// The tool has its own connection, which sees only committed data. A query made while the
// fixture's database is still open therefore also shows that the store has committed. Columns come
// back joined by | and each row ends with a newline.
std::string tool(const fs::path& file, const std::string& sql)
{
    return run_sqlite_script(SQLITE3_TOOL, file, sql);
}

// Builds a new object on each call, so a test never shares an instance with another by way of this
// helper. Codes keep the order in which they were added: index 1 is Closed.
std::shared_ptr<Gdb::Coded_value_domain> status_domain()
{
    auto domain = std::make_shared<Gdb::Coded_value_domain>("Status", Value_type::int32);
    domain->add_coded_value(Row_value(std::int32_t(1)), "Open");
    domain->add_coded_value(Row_value(std::int32_t(2)), "Closed");
    return domain;
}

// The minimum is set first, so max has to be 0.0 or more; a lower one would be refused as reversed
// bounds.
std::shared_ptr<Gdb::Range_domain> depth_domain(double max)
{
    auto domain = std::make_shared<Gdb::Range_domain>("Depth", Value_type::float64);
    domain->set_min_value(Row_value(0.0));
    domain->set_max_value(Row_value(max));
    return domain;
}

// Gives each test its own open database. The pointer is shared because the domain functions take
// it as such.
class Domains : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = scratch_path("domains.geodatabase");
        database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp has failed, and then there may be no database
        // to close.
        if (database)
            database->close();
    }
    // Opens after this call go through a new Database object, so they have to be answered from the
    // stored rows and not from domains made before the close.
    void reopen()
    {
        database->close();
        database = Gdb::Database::open(path.string());
    }

    fs::path path;
    std::shared_ptr<Gdb::Database> database;
};

TEST_F(Domains, stored_rows_hold_the_document_and_open_equal_on_a_fresh_connection)
{
    Gdb::store_coded_value_domain(database, status_domain());
    Gdb::store_range_domain(database, depth_domain(40.0));
    // quote() tells NULL from empty text: Path is empty while DatasetSubtype1 is NULL. The instr
    // column is 1 when the definition document carries the same name as the row.
    EXPECT_EQ(tool(path,
                  "select i.Name, t.Name, i.Properties, quote(i.Path), quote(i.DatasetSubtype1), "
                  "instr(i.Definition, '<DomainName>' || i.Name || '</DomainName>') > 0 from GDB_Items i "
                  "join GDB_ItemTypes t on t.UUID = i.Type where i.Name in ('Status', 'Depth') order by i.Name;"),
        "Depth|Range Domain|1|''|NULL|1\nStatus|Coded Value Domain|1|''|NULL|1\n");

    reopen();
    // Stored as Status and asked for as status: lookup by name ignores case, in the catalog here
    // and in the cache with STATUS below.
    const auto status = Gdb::open_coded_value_domain(database, "status");
    ASSERT_EQ(status->coded_values().size(), 2u);
    EXPECT_EQ(status->coded_values()[1].name, "Closed");
    EXPECT_GT(status->dsid(), 0);
    const auto depth = Gdb::open_range_domain(database, "Depth");
    EXPECT_EQ(depth->max_value(), Row_value(40.0));
    EXPECT_EQ(depth->min_value(), Row_value(0.0));
    // The cache hands out the instance its holders share.
    EXPECT_EQ(Gdb::Database::open_domain(database, "STATUS"), status);
    EXPECT_EQ(Gdb::domain_cache(database).find("Depth"), depth);

    EXPECT_THROW(Gdb::Database::open_domain(database, "Missing"), Gdb::Item_not_found_exception);
    // Status exists, but as a coded value domain. Asking for the wrong kind fails just as an
    // absent name does.
    EXPECT_THROW(Gdb::open_range_domain(database, "Status"), Gdb::Item_not_found_exception);
}

TEST_F(Domains, open_domain_builds_the_kind_of_the_stored_row_and_replaces_expired_entries)
{
    Gdb::store_range_domain(database, depth_domain(10.0));
    reopen();
    std::shared_ptr<Gdb::Domain> opened = Gdb::Database::open_domain(database, "Depth");
    EXPECT_EQ(opened->item_type(), 4);
    EXPECT_NE(std::dynamic_pointer_cast<Gdb::Range_domain>(opened), nullptr);
    opened.reset();
    // The cache does not keep a domain alive. Once the last holder lets go, the lookup gives null,
    // and the next open has to put a new instance in place of the dead entry.
    EXPECT_EQ(Gdb::domain_cache(database).find("Depth"), nullptr);
    opened = Gdb::Database::open_domain(database, "Depth");
    EXPECT_EQ(Gdb::domain_cache(database).find("Depth"), opened);
}

TEST_F(Domains, open_domain_shares_the_held_instance_and_reads_again_once_it_is_released)
{
    Gdb::store_coded_value_domain(database, status_domain());
    reopen();
    std::shared_ptr<Gdb::Domain> first = Gdb::Database::open_domain(database, "Status");
    ASSERT_NE(std::dynamic_pointer_cast<Gdb::Coded_value_domain>(first), nullptr);
    EXPECT_EQ(Gdb::Database::open_domain(database, "Status"), first);
    // A change made only in memory shows whether the next open reads the
    // catalog or hands out the same object again.
    first->set_description("in memory only");
    EXPECT_EQ(Gdb::Database::open_domain(database, "Status")->description(), "in memory only");
    std::weak_ptr<Gdb::Domain> released = first;
    first.reset();
    // Makes sure that first was the only owner. If anything else still held the object, the
    // description below would come back changed and the second open would prove nothing.
    EXPECT_TRUE(released.expired());
    const std::shared_ptr<Gdb::Domain> second = Gdb::Database::open_domain(database, "Status");
    EXPECT_EQ(second->description(), "");
    EXPECT_EQ(Gdb::Database::open_domain(database, "Status"), second);

    // A failed open must not leave an entry behind, so the size is compared before and after.
    const std::size_t cached = Gdb::domain_cache(database).size();
    EXPECT_THROW(Gdb::Database::open_domain(database, "Nothing"), Gdb::Item_not_found_exception);
    EXPECT_EQ(Gdb::domain_cache(database).size(), cached);
}

TEST_F(Domains, a_name_cached_as_the_other_kind_reads_the_asked_kind_uncached)
{
    // Two stored items share the name, one of each kind.
    auto coded = std::make_shared<Gdb::Coded_value_domain>("Depth", Value_type::float64);
    coded->add_coded_value(Row_value(1.5), "Shallow");
    Gdb::store_coded_value_domain(database, coded);
    const auto range = Gdb::store_range_domain(database, depth_domain(10.0));
    reopen();
    // The order matters: opening the range first makes it the cached Depth. The coded open then
    // meets an entry of the other kind, reads its own row from the catalog and leaves the entry
    // alone.
    const auto live_range = Gdb::open_range_domain(database, "Depth");
    const auto read_coded = Gdb::open_coded_value_domain(database, "Depth");
    EXPECT_EQ(read_coded->coded_values().at(0).name, "Shallow");
    EXPECT_EQ(Gdb::domain_cache(database).find("Depth"), live_range);
    // As the coded domain was not cached, each open of it builds another object, even while
    // read_coded is still held.
    EXPECT_NE(Gdb::open_coded_value_domain(database, "Depth"), read_coded);
}

TEST_F(Domains, storing_a_changed_copy_refreshes_the_live_instance)
{
    const auto first = Gdb::store_coded_value_domain(database, status_domain());
    const auto held = Gdb::open_coded_value_domain(database, "Status");
    // Storing already puts the domain in the cache, so an open right after it returns that same
    // object without a second instance.
    EXPECT_EQ(held, first);

    auto changed = std::make_shared<Gdb::Coded_value_domain>("Status", Value_type::int32);
    changed->add_coded_value(Row_value(std::int32_t(9)), "Archived");
    changed->set_description("lifecycle");
    changed->set_merge_policy(Gdb::Merge_policy::sum_values);
    const auto stored = Gdb::store_coded_value_domain(database, changed);
    // The caller gets back the live instance, not the object passed in. Its contents are replaced
    // in place, so earlier holders see the new codes, description and policy without opening
    // again.
    EXPECT_EQ(stored, held);
    ASSERT_EQ(held->coded_values().size(), 1u);
    EXPECT_EQ(held->coded_values()[0].name, "Archived");
    EXPECT_EQ(held->description(), "lifecycle");
    // Coded_value_domain::copy_from leaves the policies alone, so the refresh has to carry the
    // merge policy over separately.
    EXPECT_EQ(held->merge_policy(), Gdb::Merge_policy::sum_values);
    // A second store under the same name and kind updates the row; it does not add another.
    EXPECT_EQ(tool(path, "select count(*) from GDB_Items where Name = 'Status';"), "1\n");

    // The result of the second store is ignored on purpose: range, held since the first one, must
    // itself move from 10 to 99.
    auto range = Gdb::store_range_domain(database, depth_domain(10.0));
    Gdb::store_range_domain(database, depth_domain(99.0));
    EXPECT_EQ(range->max_value(), Row_value(99.0));

    reopen();
    EXPECT_EQ(Gdb::open_coded_value_domain(database, "Status")->coded_values()[0].name, "Archived");
    EXPECT_EQ(Gdb::open_range_domain(database, "Depth")->max_value(), Row_value(99.0));
}

TEST_F(Domains, a_domain_that_cannot_be_written_leaves_the_catalog_as_it_was)
{
    // A guid code is accepted in memory, so the failure comes only when the domain is stored. No
    // row may remain after it.
    auto guids = std::make_shared<Gdb::Coded_value_domain>("Guids", Value_type::guid);
    guids->add_coded_value(Row_value(Gdb::Guid {}), "zero");
    EXPECT_ANY_THROW(Gdb::store_coded_value_domain(database, guids));
    EXPECT_EQ(tool(path, "select count(*) from GDB_Items where Name = 'Guids';"), "0\n");
    EXPECT_THROW(Gdb::Database::open_domain(database, "Guids"), Gdb::Item_not_found_exception);
}

TEST_F(Domains, a_domain_without_codes_is_stored_but_cannot_be_read_back)
{
    const auto empty = std::make_shared<Gdb::Coded_value_domain>("Empty", Value_type::int32);
    EXPECT_THROW(Gdb::store_coded_value_domain(database, empty), Gdb::Bad_xml_exception);
    reopen();
    // Bad_xml_exception, and not Item_not_found_exception, shows that the row is in the catalog:
    // the store threw, yet its row stayed. The failed read adds nothing to the cache.
    EXPECT_THROW(Gdb::open_coded_value_domain(database, "Empty"), Gdb::Bad_xml_exception);
    EXPECT_EQ(Gdb::domain_cache(database).size(), 0u);
}

// The field is int32 whatever type the domain has, so DEEP below names the float64 domain Depth.
// The links under test depend on the name alone.
Gdb::Field_definition field_with_domain(const std::string& name, const std::string& domain)
{
    Gdb::Field_definition field(name, Value_type::int32, 0);
    field.set_domain_name(domain);
    return field;
}

TEST_F(Domains, tables_are_linked_to_the_domains_their_fields_name)
{
    Gdb::store_coded_value_domain(database, status_domain());
    Gdb::store_range_domain(database, depth_domain(10.0));
    Gdb::store_range_domain(database, std::make_shared<Gdb::Range_domain>("Width", Value_type::int32));
    Gdb::Table_definition wells;
    wells.set_name("Wells");
    wells.add_field(Gdb::Field_definition("OBJECTID", Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    wells.add_field(field_with_domain("STATE", "Status"), Gdb::Add_field_mode::fail);
    wells.add_field(field_with_domain("DEEP", "Depth"), Gdb::Add_field_mode::fail);
    wells.add_field(field_with_domain("STATE2", "Status"), Gdb::Add_field_mode::fail);
    Gdb::create_table(database, wells);
    // Follows each link from the table (origin) to the domain (destination). The table's item name
    // is qualified, main.Wells, while domain names stand alone.
    const std::string links = "select d.Name from GDB_ItemRelationships r join GDB_Items t on t.UUID = r.OriginID "
                              "join GDB_Items d on d.UUID = r.DestID join GDB_ItemRelationshipTypes k on k.UUID = "
                              "r.Type where t.Name = 'main.Wells' and k.Name = 'DomainInDataset' order by d.Name;";
    // STATE and STATE2 both name Status, yet there is one link for each domain and not for each
    // field.
    EXPECT_EQ(tool(path, links), "Depth\nStatus\n");

    // Depth's field goes, Width's comes; Status stays linked once.
    wells.delete_field("DEEP");
    wells.add_field(field_with_domain("WIDE", "Width"), Gdb::Add_field_mode::fail);
    Gdb::alter_table(database, wells);
    EXPECT_EQ(tool(path, links), "Status\nWidth\n");

    // A domain the catalog does not hold fails the alter, which changes
    // nothing.
    wells.add_field(field_with_domain("ODD", "Missing"), Gdb::Add_field_mode::fail);
    EXPECT_THROW(Gdb::alter_table(database, wells), Gdb::Item_not_found_exception);
    // Both sides are checked after the failure: the catalog links here, and the columns of the
    // SQLite table itself below.
    EXPECT_EQ(tool(path, links), "Status\nWidth\n");
    EXPECT_EQ(tool(path, "select count(*) from pragma_table_info('Wells') where name = 'ODD';"), "0\n");
}

} // namespace domains_test
