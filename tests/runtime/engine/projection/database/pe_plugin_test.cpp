/*
 * Drives the database loader end to end: copies of a test library are installed under chosen names
 * in a temporary data home, and Plugin asks the factory for a database by name, opens it and
 * closes it again. Requests then go through the database's ops table. The library's own call
 * counter shows whether an answer came from the cache or from the library, so the cache cases take
 * a baseline after opening and compare against it. Cases share one data home per process, so files
 * left by one case remain for the next.
 */
#include "projection/core/pe_errors.h"
#include "projection/core/pe_memory.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_data_files.h"
#include "projection/database/pe_database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A data home with a "databases" folder, made once per process (the data
// home is read once).
const fs::path& data_home()
{
    static const fs::path home = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/plugin.XXXXXX";
        // mkdtemp writes the generated suffix into the buffer it is given, so the pattern has to
        // be a writable string and not a literal.
        fs::path made = ::mkdtemp(&pattern[0]);
        fs::create_directories(made / "home" / "databases");
        fs::create_directories(made / "outside");
        pe_set_data_home((made / "home").c_str());
        return made;
    }();
    return home;
}

fs::path databases()
{
    return data_home() / "home" / "databases";
}

// One build of the test library copied under a file name. An earlier copy is
// removed first, as an installer replaces a library: a case that opened it
// with PE_DB_NOUNLOAD keeps it mapped for the rest of the process, and
// writing over a mapped library changes the code and tables in use.
fs::path install(const char* variant, const fs::path& target)
{
    fs::create_directories(target.parent_path());
    // Removing a missing file is no error, so a first install passes here too. The copy below has
    // no overwrite option and would throw if the target still existed.
    fs::remove(target);
    fs::copy_file(fs::path(TEST_PLUGIN_DIR) / (std::string("pe_db_testplugin_") + variant + ".so"), target);
    return target;
}

class Plugin
{
public:
    Plugin(const std::string& name, int options)
    {
        // Called for its side effect: the data home must be set before the factory loads anything,
        // even in a case that installed no file first.
        data_home();
        pe_database_request request {};
        pe_str_copy_n(request.name, name.c_str(), sizeof request.name);
        // This text comes back as the function field of an error, where the outside-folder case
        // checks it.
        pe_str_copy_n(request.location, "plugin-test", sizeof request.location);
        request.options = options;
        request.object_kinds = PE_ALL_KINDS;
        db_ = pe_factory_database_load(&request);
        // Cleared between load and open, so what the tests read from err was reported by open. If
        // load gave no database, open is skipped and opened stays false.
        pe_err_clear(&err);
        opened = db_ != nullptr && db_->ops->open(db_, &err) == 0;
    }
    ~Plugin()
    {
        // Close pairs with a successful open, while the database memory is released after a failed
        // open as well.
        if (opened)
            db_->ops->close(db_);
        pe_deallocate(db_);
    }
    // A copy would close and free the same database a second time.
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    pe_database* db() const { return db_; }
    const pe_database_ops* ops() const { return db_->ops; }

    pe_err err {};
    bool opened = false;

private:
    pe_database* db_ = nullptr;
};

// The library's count of calls, read from the copy that stays loaded.
int calls(const fs::path& library)
{
    // RTLD_NOLOAD yields a handle only if the library is already mapped, so looking at the counter
    // never loads it. The handle still adds a reference, which the dlclose below gives back. A
    // result of -1 means the library is not loaded.
    void* module = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return -1;
    // The value is copied out before dlclose, since the pointer is valid only while the library
    // stays mapped.
    const int value = *static_cast<int*>(::dlsym(module, "pe_db_testplugin_calls"));
    ::dlclose(module);
    return value;
}

// Returns the search status, 0 for a code that was found and -1 for an unknown one; the record
// itself is dropped.
int search_code(const Plugin& plugin, int code)
{
    auto record = std::make_unique<pe_factory_record>();
    pe_factory_record_clear(record.get());
    return plugin.ops()->search(plugin.db(), PE_TYPE_GEOGCS, PE_RECORD_OBJECT, &code, PE_KEY_CODE, record.get());
}

} // namespace

TEST(Plugin_loading, bare_names_try_the_name_then_the_prefix)
{
    install("whole", databases() / "pe_db_prefixed.so");
    install("whole", databases() / "plain.so");
    install("whole", databases() / "sub" / "nested.so");
    // "prefixed" exists only as pe_db_prefixed.so, so it opens through the second try, while the
    // plain and nested files carry no prefix. "plain" and "plain.so" must reach the same file.
    for (const char* name : { "prefixed", "plain", "plain.so", "sub/nested" }) {
        Plugin plugin(name, 0);
        EXPECT_TRUE(plugin.opened) << name << ": " << plugin.err.message;
        EXPECT_EQ(search_code(plugin, 204002), 0) << name;
    }
}

// Libraries outside the data home's "databases" folder are never loaded,
// whatever the name: a path elsewhere, a way out with "..", a link leading
// out, a file of the current folder, a folder name (no second try).
TEST(Plugin_loading, nothing_loads_from_outside_the_databases_folder)
{
    const fs::path outside = install("whole", data_home() / "outside" / "stray.so");
    // With a prefixed twin outside as well, a second try that looked there would find a file and
    // fail the case.
    install("whole", data_home() / "outside" / "pe_db_stray.so");
    // Drops the link itself, not its target; create_symlink fails if the name is taken, as when
    // the case is repeated in one process.
    fs::remove(databases() / "linked.so");
    fs::create_symlink(outside, databases() / "linked.so");
    const fs::path previous = fs::current_path();
    // "stray" and "./stray" now name a real file relative to the current folder. That folder is
    // process-wide, so it is put back after the loop, whose checks are EXPECTs and do not leave
    // early.
    fs::current_path(data_home() / "outside");
    const std::string names[] = { outside.string(), outside.parent_path().string() + "/stray", "../../outside/stray",
        "linked", "stray", "./stray", "c:\\geo\\stray" };
    for (const std::string& name : names) {
        Plugin plugin(name, 0);
        EXPECT_FALSE(plugin.opened) << name;
        EXPECT_EQ(plugin.err.code, 510) << name;
        EXPECT_EQ(plugin.err.category, PE_ERR_CATEGORY_DATABASE) << name;
        EXPECT_STREQ(plugin.err.function, "plugin-test") << name;
    }
    fs::current_path(previous);
}

TEST(Plugin_loading, entry_point_failures_and_empty_names_are_reported)
{
    install("no_entry", databases() / "noentry.so");
    install("null_vector", databases() / "nullvector.so");
    // Each way of failing has its own code, and the 510 message carries the name as requested, not
    // a full path.
    const struct
    {
        const char* name;
        int code;
        const char* message;
    } cases[] = { { "noentry", 508, "Cannot find entry point: pe_database_vector" },
        { "nullvector", 511, "DLL returned NULL routine vector" }, { "", 503, "Invalid name syntax" },
        { "missing", 510, "Cannot load library: missing" } };
    for (const auto& c : cases) {
        Plugin plugin(c.name, 0);
        EXPECT_FALSE(plugin.opened) << c.name;
        EXPECT_EQ(plugin.err.code, c.code) << c.name;
        EXPECT_STREQ(plugin.err.message, c.message) << c.name;
    }
}

// A library that one database keeps loaded serves a second database at the
// same time, and a later open after the file was replaced.
TEST(Plugin_loading, a_library_kept_loaded_serves_later_opens)
{
    install("whole", databases() / "twice.so");
    {
        Plugin kept("twice", PE_DB_LOADDATA | PE_DB_NOUNLOAD);
        // Both databases are open at once on one library; second is destroyed first, while kept
        // still uses it.
        Plugin second("twice", 0);
        ASSERT_TRUE(kept.opened) << kept.err.message;
        ASSERT_TRUE(second.opened) << second.err.message;
        EXPECT_EQ(search_code(kept, 204002), 0);
        EXPECT_EQ(search_code(second, 204001), 0);
    }
    install("whole", databases() / "twice.so");
    Plugin again("twice", PE_DB_LOADLAZY);
    ASSERT_TRUE(again.opened) << again.err.message;
    EXPECT_EQ(search_code(again, 204002), 0);
}

TEST(Plugin_cache, loaddata_serves_every_count_read_and_search_from_the_cache)
{
    const fs::path library = install("whole", databases() / "loaded.so");
    // PE_DB_NOUNLOAD keeps the library mapped once its data is in the cache, so calls() can still
    // find the counter.
    Plugin plugin("loaded", PE_DB_LOADDATA | PE_DB_NOUNLOAD);
    ASSERT_TRUE(plugin.opened) << plugin.err.message;
    EXPECT_NE(plugin.db()->options & PE_DB_LOADED, 0);
    EXPECT_EQ(plugin.db()->options & PE_DB_THREAD_PROTECTED, 0);
    const int after_open = calls(library);
    // Rules out the -1 of an unmapped library, which would make the final comparison pass without
    // proving anything.
    ASSERT_GT(after_open, 0);
    EXPECT_EQ(plugin.ops()->count(plugin.db(), PE_TYPE_GEOGCS, PE_RECORD_OBJECT), 2);
    EXPECT_EQ(plugin.ops()->count(plugin.db(), PE_TYPE_GEOGCS, PE_RECORD_CHANGE), 1);
    auto record = std::make_unique<pe_factory_record>();
    // Record indexes start at 0, so 1 is the last of the two objects.
    ASSERT_EQ(plugin.ops()->read(plugin.db(), PE_TYPE_GEOGCS, PE_RECORD_OBJECT, 1, record.get()), 0);
    EXPECT_STREQ(record->name, "Plugin_GCS_B");
    // A change record is found by its old code: 204009 leads to 204001 in codes[0].
    const int old_code = 204009;
    ASSERT_EQ(
        plugin.ops()->search(plugin.db(), PE_TYPE_GEOGCS, PE_RECORD_CHANGE, &old_code, PE_KEY_OLD_CODE, record.get()),
        0);
    EXPECT_EQ(record->body.codes[0], 204001);
    EXPECT_EQ(search_code(plugin, 204001), 0);
    // A miss must be answered from the cache too; asking the library would raise the counter
    // checked next.
    EXPECT_EQ(search_code(plugin, 204777), -1);
    EXPECT_EQ(calls(library), after_open);
}

TEST(Plugin_cache, loadlazy_keeps_what_the_library_found)
{
    const fs::path library = install("whole", databases() / "lazy.so");
    Plugin plugin("lazy", PE_DB_LOADLAZY);
    ASSERT_TRUE(plugin.opened) << plugin.err.message;
    const int before = calls(library);
    EXPECT_EQ(search_code(plugin, 204002), 0);
    // The first search costs one library call and the repeat none. Were the library not mapped,
    // both readings would be -1 and this check would fail.
    EXPECT_EQ(calls(library), before + 1);
    EXPECT_EQ(search_code(plugin, 204002), 0);
    EXPECT_EQ(calls(library), before + 1);
}

TEST(Plugin_writes, writable_libraries_get_no_cache_and_read_only_ones_refuse_writes)
{
    const fs::path library = install("whole", databases() / "writable.so");
    {
        Plugin plugin("writable", PE_DB_WRITABLE | PE_DB_LOADDATA);
        ASSERT_TRUE(plugin.opened) << plugin.err.message;
        // The request asked for PE_DB_LOADDATA together with PE_DB_WRITABLE; the cache option is
        // dropped and the open still succeeds.
        EXPECT_EQ(plugin.db()->options & (PE_DB_LOADDATA | PE_DB_LOADLAZY), 0);
        EXPECT_NE(plugin.db()->options & PE_DB_THREAD_PROTECTED, 0);
        auto record = std::make_unique<pe_factory_record>();
        pe_factory_record_clear(record.get());
        record->code = 204003;
        pe_str_copy_n(record->name, "Added", PE_NAME_LEN);
        ASSERT_EQ(
            plugin.ops()->add_record(plugin.db(), PE_TYPE_GEOGCS, PE_RECORD_OBJECT, record.get(), &plugin.err), 0);
        // The library starts with two objects, so the added one makes three.
        EXPECT_EQ(plugin.ops()->count(plugin.db(), PE_TYPE_GEOGCS, PE_RECORD_OBJECT), 3);
        EXPECT_EQ(search_code(plugin, 204003), 0);
    }
    // The same file opened without PE_DB_WRITABLE, after the writable database was closed at the
    // end of the block.
    Plugin read_only("writable", 0);
    ASSERT_TRUE(read_only.opened);
    auto record = std::make_unique<pe_factory_record>();
    pe_factory_record_clear(record.get());
    EXPECT_EQ(
        read_only.ops()->add_record(read_only.db(), PE_TYPE_GEOGCS, PE_RECORD_OBJECT, record.get(), &read_only.err),
        -1);
    // Checked before notify, which is handed the same err and may change it.
    EXPECT_EQ(read_only.err.code, 502);
    EXPECT_EQ(read_only.ops()->notify(read_only.db(), 0, 0, &read_only.err), -1);
}
