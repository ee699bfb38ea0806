// Opening, creating and closing databases through the per-thread registry,
// and the item caches of a database.

#include "geodatabase/database/Database.h"
#include "geodatabase/database/Database_registry.h"
#include "geodatabase/database/Item_cache.h"

#include "Scratch_database.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace Database_registry_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace fs = std::filesystem;
using namespace geodatabase_test;

// What the sqlite3 tool prints for the SQL on the file: the file read back
// without the code under test.
std::string sqlite3_tool(const fs::path& file, const std::string& sql)
{
    // The SQL stands in double quotes and the path in single ones, so statements may contain
    // literals such as 'marker' but no double quotes of their own.
    const std::string line = std::string(SQLITE3_TOOL) + " '" + file.string() + "' \"" + sql + "\"";
    FILE* pipe = popen(line.c_str(), "r");
    std::string output;
    char buffer[256];
    // Output longer than the buffer is gathered in pieces of at most 255 characters. If the tool
    // cannot be started the result is an empty string.
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    // pclose waits for the tool to finish, so changes it makes to the file are complete when this
    // function returns.
    if (pipe != nullptr)
        pclose(pipe);
    return output;
}

TEST(Database_registry, one_thread_gets_one_database_per_file_whatever_the_spelling)
{
    const fs::path path = scratch_path("spelling.geodatabase");
    // Held for the whole test: the registry does not keep a database alive, and the opens below
    // could not return the same object without this pointer.
    const auto created = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);

    // The working directory belongs to the whole process, so it is put back before anything is
    // checked.
    const fs::path previous = fs::current_path();
    fs::current_path(path.parent_path());
    const auto relative = Gdb::Database::open(path.filename().string());
    fs::current_path(previous);
    // Compares the pointers, so this asks for the very same object and not for an equal one.
    EXPECT_EQ(relative, created);

    const fs::path dotted = path.parent_path() / "." / path.filename();
    EXPECT_EQ(Gdb::Database::open(dotted.string()), created);

    const fs::path link = scratch_path("link.geodatabase");
    // The link has a different file name, so the match must come from the file it leads to.
    fs::create_symlink(path, link);
    EXPECT_EQ(Gdb::Database::open(link.string()), created);
}

TEST(Database_registry, files_differing_only_in_case_are_two_databases)
{
    // Needs a file system that tells case apart; elsewhere the second create would find the first
    // file and refuse.
    const fs::path folder = scratch_path("case");
    fs::create_directory(folder);
    const auto lower
        = Gdb::Database::create((folder / "parcels.geodatabase").string(), Gdb::Create_mode::fail_existing);
    const auto upper
        = Gdb::Database::create((folder / "PARCELS.geodatabase").string(), Gdb::Create_mode::fail_existing);
    ASSERT_NE(lower, upper);
    // A table made through one object would show up in the other if both had ended up on the same
    // file.
    lower->connection().execute("create table only_in_lower(x)");
    EXPECT_EQ(query_text(*upper, "select count(*) from sqlite_master where name = 'only_in_lower'"), "0");
    EXPECT_EQ(Gdb::Database::open((folder / "PARCELS.geodatabase").string()), upper);
}

TEST(Database_registry, two_threads_get_two_databases)
{
    const fs::path path = scratch_path("threads.geodatabase");
    const auto mine = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
    std::shared_ptr<Gdb::Database> theirs;
    std::shared_ptr<Gdb::Database> theirs_again;
    // The pointers are declared outside the thread, so the database opened there is still alive
    // when compared. They are read after join(), when the other thread can no longer write them.
    std::thread other([&] {
        theirs = Gdb::Database::open(path.string());
        theirs_again = Gdb::Database::open(path.string());
    });
    other.join();
    EXPECT_NE(theirs, mine);
    // Within the second thread the usual rule holds, one object per file.
    EXPECT_EQ(theirs, theirs_again);
    EXPECT_NE(&theirs->connection(), &mine->connection());
}

TEST(Database_registry, a_released_database_is_opened_anew)
{
    const fs::path path = scratch_path("released.geodatabase");
    // The shared pointer returned by create is a temporary and dies at the end of this statement.
    // The weak pointer has expired on the next line, which proves that the registry holds no
    // owning reference.
    std::weak_ptr<Gdb::Database> first = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
    EXPECT_TRUE(first.expired());
    const auto second = Gdb::Database::open(path.string());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Gdb::Database::open(path.string()), second);

    // Closing leaves the registry: the next open makes a new connection.
    second->close();
    // The variable second still owns its database here, so it is the close, not the release, that
    // makes this open start afresh.
    const auto third = Gdb::Database::open(path.string());
    EXPECT_NE(third, second);
    EXPECT_FALSE(third->connection().is_closed());
}

TEST(Database_registry, create_modes_and_page_size)
{
    const fs::path path = scratch_path("modes.geodatabase");
    // The page size has to be given at creation, because SQLite fixes it when the first content is
    // written.
    auto database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing, 8192);
    EXPECT_EQ(query_text(*database, "PRAGMA page_size"), "8192");
    // A new geodatabase already contains its system tables.
    EXPECT_EQ(query_text(*database, "select count(*) from sqlite_master where name = 'GDB_TableRegistry'"), "1");
    // The marker table tells the modes apart from here on: a count of 1 means the old content was
    // kept, 0 that the file was started over.
    database->connection().execute("create table marker(x)");
    // Closed and released, so that the next create meets a file on disk and not a database this
    // thread has open.
    database->close();
    database.reset();

    try {
        Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
        ADD_FAILURE() << "an existing file was overwritten";
    } catch (const Gdb::Database_already_exists_exception& caught) {
        EXPECT_EQ(caught.code(), 3004);
        EXPECT_EQ(caught.message(), path.string());
    }
    const auto existing = Gdb::Database::create(path.string(), Gdb::Create_mode::open_existing);
    EXPECT_EQ(query_text(*existing, "select count(*) from sqlite_master where name = 'marker'"), "1");
    existing->close();

    const auto fresh = Gdb::Database::create(path.string(), Gdb::Create_mode::overwrite_existing);
    EXPECT_EQ(query_text(*fresh, "select count(*) from sqlite_master where name = 'marker'"), "0");
    // Put back so that the next overwrite has something to remove.
    fresh->connection().execute("create table marker(x)");

    // Overwriting a file this thread holds open closes that database first.
    const auto again = Gdb::Database::create(path.string(), Gdb::Create_mode::overwrite_existing, 1024);
    // The test still holds fresh, but its connection has been closed underneath it; holders of a
    // shared pointer have to expect this after an overwrite.
    EXPECT_TRUE(fresh->connection().is_closed());
    EXPECT_EQ(again->page_size(), 1024);
    // Read by a separate process while again is still open, so the new file must already be
    // committed. The tool ends its answer with a newline.
    EXPECT_EQ(sqlite3_tool(path, "select count(*) from sqlite_master where name = 'marker';"), "0\n");
    again->connection().execute("create table marker(x)");
    again->close();

    // Any other mode creates over the file and keeps what it holds; over a
    // geodatabase the first system table fails and the file stays as it was.
    EXPECT_ANY_THROW(Gdb::Database::create(path.string(), static_cast<Gdb::Create_mode>(7)));
    // A count of 2 means that both the marker and the catalog table are still there after the
    // failed create.
    EXPECT_EQ(sqlite3_tool(path, "select count(*) from sqlite_master where name in ('marker', 'GDB_Items');"), "2\n");
    // Replaced by an SQLite file without system tables, over which the same mode can succeed.
    fs::remove(path);
    sqlite3_tool(path, "create table marker(x);");
    const auto over = Gdb::Database::create(path.string(), static_cast<Gdb::Create_mode>(7));
    EXPECT_EQ(query_text(*over, "select count(*) from sqlite_master where name = 'marker'"), "1");
    // For a file with content SQLite applies a new page size when the file is rebuilt, so the
    // value shows after the vacuum.
    over->set_page_size(2048);
    over->connection().execute("vacuum");
    EXPECT_EQ(over->page_size(), 2048);
    // The path is reported in canonical form, whatever spelling it was opened with.
    EXPECT_EQ(over->path(), fs::canonical(path).string());
    over->close();
    // Asked from outside after the close, to show that the size is in the file and not just in the
    // object.
    EXPECT_EQ(sqlite3_tool(path, "PRAGMA page_size;"), "2048\n");
}

TEST(Database_registry, a_file_of_no_known_kind_is_refused_and_not_registered)
{
    const fs::path path = scratch_path("plain.sqlite");
    // A valid SQLite database, so the refusal is about its tables and not about its format.
    sqlite3_tool(path, "create table t(x);");
    try {
        Gdb::Database::open(path.string());
        ADD_FAILURE() << "a plain SQLite file opened";
    } catch (const Gdb::Item_not_found_exception& caught) {
        EXPECT_EQ(caught.code(), 3010);
        // The error names the table that was looked for, not the file.
        EXPECT_EQ(caught.message(), "gpkg_contents");
    }
    EXPECT_EQ(Gdb::find_open_database(Gdb::current_thread_databases(), path.string()), nullptr);

    // A GeoPackage's contents table is enough to open it.
    sqlite3_tool(path, "create table gpkg_contents(table_name text);");
    // The same path now opens, as the earlier failure left nothing registered for it.
    const auto geopackage = Gdb::Database::open(path.string());
    EXPECT_TRUE(geopackage->is_geopackage());
    EXPECT_EQ(Gdb::Database::open(path.string()), geopackage);
}

TEST(Database_registry, temporary_databases)
{
    const fs::path path = scratch_path("scratch.geodatabase");
    {
        // The inner block closes the stream, so the text is on disk before the database is created
        // over it.
        std::ofstream old(path);
        old << "an old file in the way";
    }
    auto scratch = Gdb::Database::create_temporary(path.string());
    // A temporary database with a path is registered like any other while it is open.
    EXPECT_EQ(Gdb::Database::open(path.string()), scratch);
    EXPECT_EQ(query_text(*scratch, "PRAGMA page_size"), "4096");
    scratch->close();
    // Closing a temporary database deletes its file.
    EXPECT_FALSE(fs::exists(path));

    auto unnamed = Gdb::Database::create_temporary("");
    EXPECT_EQ(unnamed->path(), "");
    EXPECT_EQ(Gdb::find_open_database(Gdb::current_thread_databases(), ""), nullptr);
    unnamed->connection().execute("create table t(x)");
}

// The smallest possible cache item. The tests compare pointers, so the id just labels the objects.
struct Thing : Gdb::Item
{
    explicit Thing(int id)
        : id(id)
    { }
    std::int32_t item_type() const override { return 0; }
    int id = 0;
};

// Counts its destructions.
struct Counted_cache : Gdb::Item_cache
{
    explicit Counted_cache(int& destroyed)
        : destroyed(destroyed)
    { }
    // The override compiles because the base destructor is virtual, so destruction through an
    // Item_cache pointer is counted too.
    ~Counted_cache() override { ++destroyed; }
    int& destroyed;
};

TEST(Item_cache, a_registered_cache_replaces_and_destroys_the_one_before)
{
    const auto database = Gdb::Database::create_temporary("");
    int destroyed = 0;
    database->set_item_cache(3, std::make_unique<Counted_cache>(destroyed));
    database->set_item_cache(3, std::make_unique<Counted_cache>(destroyed));
    // The second registration destroyed the first cache; the second is still in place.
    EXPECT_EQ(destroyed, 1);
    // A cache of another kind under a kind asked for is replaced too.
    database->set_item_cache(2, std::make_unique<Counted_cache>(destroyed));
    // The cache stored under kind 2 is not the one table_cache() needs, so it is destroyed and
    // replaced: 1 + 1 = 2. The one under kind 3 is untouched.
    database->table_cache();
    EXPECT_EQ(destroyed, 2);
}

TEST(Item_cache, names_compare_as_identifiers_and_entries_are_weak)
{
    Gdb::Cache<Thing> cache;
    auto parcels = std::make_shared<Thing>(1);
    cache.insert("Parcels", parcels);
    // Quotes of either sort are stripped and case is ignored, so all three spellings lead to one
    // entry.
    EXPECT_EQ(cache.find("\"PARCELS\""), parcels);
    EXPECT_EQ(cache.find("parcels"), parcels);
    EXPECT_EQ(cache.find("'Parcels'"), parcels);

    // A live entry stays.
    auto other = std::make_shared<Thing>(2);
    cache.insert("PARCELS", other);
    // The insert under PARCELS was dropped silently, because the object under that name is still
    // in use. Callers cannot take an insert as proof that their object is the cached one.
    EXPECT_EQ(cache.find("Parcels"), parcels);

    // A dead entry is replaced by the next insert: the new object is found.
    parcels.reset();
    cache.insert("PARCELS", other);
    EXPECT_EQ(cache.find("parcels"), other);

    // A dead entry is forgotten at the next find.
    other.reset();
    EXPECT_EQ(cache.find("Parcels"), nullptr);
    // The size is read after the find, since the find is what removes the dead entry.
    EXPECT_EQ(cache.size(), 0u);

    auto lots = std::make_shared<Thing>(3);
    cache.insert("Lots", lots);
    // The object is still held by lots, so the failed lookup below is due to the erase and not to
    // an expired entry.
    cache.erase("LOTS");
    EXPECT_EQ(cache.find("Lots"), nullptr);
}

} // namespace Database_registry_test
