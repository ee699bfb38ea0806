// Writers killed in the middle of a cascade delete, of a relationship table
// rebuild and of a table rebuild leave a file with the whole old state or the whole new one.

#include "Relationship_fixture.h"
#include "geodatabase/relationships/table_operations.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace relationship_durability_test {

using namespace geodatabase_test;
using Cardinality = Gdb::Relationship_cardinality;

// With 2000 parents and 5 children each, the file holds 10000 children and, one per child, 10000
// rows in Links. The three jobs run against a table of this size, so a kill after a few
// milliseconds has work to interrupt.
constexpr int parent_total = 2000;
constexpr int children_each = 5;

// The ParentID field is what the composite class Family later uses as its destination key, so
// Children is built with it and Parents without.
Gdb::Table_definition keyed_table(const std::string& name, bool with_parent_key)
{
    Gdb::Table_definition definition;
    definition.set_name(name);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 20), Gdb::Add_field_mode::fail);
    if (with_parent_key)
        definition.add_field(Gdb::Field_definition("ParentID", Gdb::Value_type::int64, 0), Gdb::Add_field_mode::fail);
    return definition;
}

// The catalog a child process rebuilds from the parent's copy.
struct Catalog_copy
{
    // The maps are plain values, so they outlive the database that SetUp closes and can fill a new
    // catalog in the child.
    std::map<std::string, Gdb::Table_definition, Gdb::Identifier_less> definitions;
    std::map<std::string, Gdb::Relationship_class_definition, Gdb::Identifier_less> classes;
};

// Opens the file and gives it a fresh catalog filled from the copy. The maps are filled before
// set_catalog takes the catalog over, and the catalog is in place before the caller opens a table
// or alters a class.
std::shared_ptr<Gdb::Database> open_with(const std::filesystem::path& path, const Catalog_copy& copy)
{
    auto database = Gdb::Database::open(path.string());
    auto catalog = std::make_unique<Relationship_catalog>(*database);
    catalog->definitions = copy.definitions;
    catalog->classes = copy.classes;
    database->set_catalog(std::move(catalog));
    return database;
}

// Runs the job in a child, kills it a moment after it reports that the job
// began, and waits for it.
template <typename Job>
void kill_while(Job job, std::chrono::milliseconds delay)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The child gets its own copy of the parent's memory, so whatever the job captured by
    // reference is still readable there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ends[0]);
        // An exception must not leave this block: it would unwind into the test framework and let
        // the child go on as a second test run. _exit also skips the exit handlers inherited from
        // the parent.
        try {
            job([&] { (void)!write(ends[1], "s", 1); });
        } catch (const std::exception& error) {
            fprintf(stderr, "job failed: %s\n", error.what());
            _exit(1);
        }
        // A job that finishes early waits here for the signal. Without it the 2000 ms run would
        // end with a normal exit and fail the WIFSIGNALED check.
        pause();
        _exit(0);
    }
    // The parent gives up its write end so that a child that dies before reporting yields end of
    // file. read then returns 0 and the assertion fails, where an open write end would leave it
    // blocked.
    close(ends[1]);
    char started = 0;
    ASSERT_EQ(read(ends[0], &started, 1), 1);
    close(ends[0]);
    std::this_thread::sleep_for(delay);
    // SIGKILL cannot be caught, so the child runs no destructor, rollback or close, and the file
    // stays as the last write left it.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone means its file locks are released before the test reopens
    // the file.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

// The test parameter is the delay in milliseconds between the job's report and the kill. SetUp
// builds the same populated file for each run and closes it again.
class Killed : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // The counter lives across tests in the process, so each run gets a file name of its own
        // and fail_existing has nothing to trip over.
        static int files = 0;
        path = scratch_path("killed-" + std::to_string(++files) + ".geodatabase");
        auto database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
        auto owned = std::make_unique<Relationship_catalog>(*database);
        // The raw pointer stays usable after the move because the database now owns the catalog.
        // It is used to register the tables and to take the copy at the end.
        Relationship_catalog* catalog = owned.get();
        database->set_catalog(std::move(owned));
        for (const auto& definition : { keyed_table("Parents", false), keyed_table("Children", true) }) {
            database->create_table_schema(definition);
            catalog->definitions[definition.name()] = definition;
        }
        database->connection().execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < "
            + std::to_string(parent_total) + ") insert into Parents (OBJECTID, NAME) select i, 'p' || i from n");
        // Here i starts at 0, so integer division groups the children by five: i = 4 gives child 5
        // of parent 1, i = 5 gives child 6 of parent 2.
        database->connection().execute("with recursive n(i) as (select 0 union all select i + 1 from n where i < "
            + std::to_string(parent_total * children_each - 1)
            + ") insert into Children (OBJECTID, NAME, ParentID) select i + 1, 'c' || i, i / "
            + std::to_string(children_each) + " + 1 from n");
        // Being composite, this class is what makes deleting a parent take its children along.
        Gdb::Relationship_class_definition composite;
        composite.set_name("Family");
        composite.set_origin_class_name("Parents");
        composite.set_destination_class_name("Children");
        composite.set_origin_keys("OBJECTID", "ParentID");
        composite.set_composite(true);
        Gdb::create_relationship_class(database, composite);
        // A many-to-many class keeps its pairs in a table of its own, here with the extra field
        // Share that the rebuild test later swaps for Weight.
        Gdb::Relationship_class_definition links;
        links.set_name("Links");
        links.set_origin_class_name("Children");
        links.set_destination_class_name("Parents");
        links.set_origin_keys("OBJECTID", "ChildID");
        links.set_destination_keys("OBJECTID", "ParentID");
        links.set_cardinality(Cardinality::many_to_many);
        links.set_fields({ Gdb::Field_definition("Share", Gdb::Value_type::float64, 0) });
        Gdb::create_relationship_class(database, links);
        // Links child i to the parent its ParentID already names: i = 6 gives (6 - 1) / 5 + 1 = 2.
        database->connection().execute("with recursive n(i) as (select 1 union all select i + 1 from n where i < "
            + std::to_string(parent_total * children_each)
            + ") insert into Links (RID, ChildID, ParentID, Share) select i, i, (i - 1) / 5 + 1, 0.5 from n");
        // Copied after both classes exist, so the child's catalog knows the tables and the classes
        // alike.
        copy.definitions = catalog->definitions;
        copy.classes = catalog->classes;
        // An SQLite connection must not be carried across fork, so the file is closed here and the
        // child opens its own.
        database->close();
    }

    std::filesystem::path path;
    Catalog_copy copy;
};

TEST_P(Killed, cascade_delete_leaves_all_or_nothing)
{
    kill_while(
        [&](auto started) {
            auto database = open_with(path, copy);
            auto parents = Gdb::Table::open(database, "Parents");
            std::vector<std::int64_t> ids;
            for (int i = 1; i <= parent_total; ++i)
                ids.push_back(i);
            // Reported after the opening and the id list, so the delay counts from the delete
            // itself.
            started();
            parents->delete_rows(ids);
        },
        std::chrono::milliseconds(GetParam()));
    // SQLite undoes an unfinished transaction when the file is next read. No catalog is installed,
    // as the checks are plain SQL.
    auto database = Gdb::Database::open(path.string());
    EXPECT_EQ(query_text(*database, "PRAGMA integrity_check"), "ok");
    const std::string parents = query_text(*database, "select count(*) from Parents");
    const std::string children = query_text(*database, "select count(*) from Children");
    const std::string links = query_text(*database, "select count(*) from Links");
    // The count of parents tells which state was reached, and the other two tables must agree with
    // it. No parents with children left, or 2000 parents with 9995 children, would be half a
    // cascade.
    if (parents == "0") {
        EXPECT_EQ(children, "0");
        EXPECT_EQ(links, "0");
    } else {
        EXPECT_EQ(parents, std::to_string(parent_total));
        EXPECT_EQ(children, std::to_string(parent_total * children_each));
        EXPECT_EQ(links, std::to_string(parent_total * children_each));
    }
}

TEST_P(Killed, relationship_table_rebuild_leaves_the_old_or_the_new_schema)
{
    kill_while(
        [&](auto started) {
            auto database = open_with(path, copy);
            Gdb::Relationship_class_definition changed = copy.classes.at("Links");
            changed.set_name("Holdings");
            std::vector<Gdb::Field_definition> fields;
            for (const Gdb::Field_definition& field : changed.fields())
                if (field.name() != "Share")
                    fields.push_back(field);
            fields.push_back(Gdb::Field_definition("Weight", Gdb::Value_type::int32, 0));
            changed.set_fields(fields);
            started();
            Gdb::alter_relationship_class(database, changed);
        },
        std::chrono::milliseconds(GetParam()));
    auto database = Gdb::Database::open(path.string());
    EXPECT_EQ(query_text(*database, "PRAGMA integrity_check"), "ok");
    // A table the rebuild works in must not survive under a name containing "temp".
    EXPECT_EQ(query_text(*database, "select count(*) from sqlite_master where name like '%temp%'"), "0");
    const bool old_schema = query_text(*database, "select count(*) from sqlite_master where name = 'Links'") == "1";
    const bool new_schema = query_text(*database, "select count(*) from sqlite_master where name = 'Holdings'") == "1";
    // Exactly one of the two names may exist: both or neither would mean that the rename was cut
    // in half.
    ASSERT_NE(old_schema, new_schema);
    const std::string table = old_schema ? "Links" : "Holdings";
    EXPECT_EQ(query_text(*database, "select count(*) from " + table), std::to_string(parent_total * children_each));
    // If both fields were present the result would be "Share,Weight" and match neither
    // expectation, so a mixed schema fails too.
    EXPECT_EQ(
        query_text(*database,
            "select group_concat(name) from pragma_table_info('" + table + "') where name in ('Share', 'Weight')"),
        old_schema ? "Share" : "Weight");
}

TEST_P(Killed, table_rebuild_leaves_the_old_or_the_new_schema)
{
    kill_while(
        [&](auto started) {
            auto database = open_with(path, copy);
            Gdb::Table_definition changed = copy.definitions.at("Children");
            changed.delete_field("NAME");
            started();
            Gdb::alter_table(database, changed);
        },
        std::chrono::milliseconds(GetParam()));
    auto database = Gdb::Database::open(path.string());
    EXPECT_EQ(query_text(*database, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(query_text(*database, "select count(*) from sqlite_master where name like '%temp%'"), "0");
    // The whole column list is compared, so a missing or reordered column shows up as well as a
    // leftover NAME.
    const std::string columns = query_text(*database, "select group_concat(name) from pragma_table_info('Children')");
    EXPECT_TRUE(columns == "OBJECTID,NAME,ParentID" || columns == "OBJECTID,ParentID") << columns;
    EXPECT_EQ(query_text(*database, "select count(*) from Children"), std::to_string(parent_total * children_each));
}

// Killed at once, a little later, and (usually) after the job finished.
INSTANTIATE_TEST_SUITE_P(Relationships, Killed, ::testing::Values(0, 15, 2000));

} // namespace relationship_durability_test
