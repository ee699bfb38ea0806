/*
 * Exercises the sorted item array and the object-edit driver, which keeps tables of user records
 * as text files in a folder. Most tests write files into a fresh temporary folder, open it through
 * a small wrapper, call the driver's operations and then compare the files or the records read
 * back. Changes are held in memory until a notify call or the closing of a writable database saves
 * them, so the tests end a scope or call notify before they read a file. The remaining tests cover
 * refused writes, a save that fails and a process killed in the middle of saving.
 */
#include "projection/core/pe_errors.h"
#include "projection/core/pe_memory.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_database.h"
#include "projection/database/pe_item_array.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives -1, 0 or 1 by comparing and not by subtracting, which could overflow for values far apart.
int by_int(const void* key, const void* element)
{
    const int a = *static_cast<const int*>(key);
    const int b = *static_cast<const int*>(element);
    return a < b ? -1 : a > b ? 1 : 0;
}

// Makes a new folder on each call, so tests share no files. An empty string means it could not be
// made.
std::string temporary_folder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/objedit.XXXXXX";
    return ::mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
}

void write_file(const std::string& path, const std::string& text)
{
    // The unnamed stream is closed at the end of the statement, so the text is in the file before
    // the next call reads it. Existing content is replaced.
    std::ofstream(path) << text;
}

std::string read_file(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    // A file that cannot be opened gives an empty string, the same as an empty file.
    text << file.rdbuf();
    return text.str();
}

bool exists(const std::string& path)
{
    struct stat info
    {
    };
    // Any failure of stat counts as not existing.
    return ::stat(path.c_str(), &info) == 0;
}

// An object-edit database opened straight through its driver, outside the
// process-wide list; closing it saves it when writable.
class Objedit
{
public:
    explicit Objedit(
        const std::string& folder, int options = 0, const char* language = "", const char* user_options = "")
    {
        // Starts from zeros, so whatever is not set below stays empty.
        pe_database_request request {};
        pe_str_copy_n(request.name, "objedit", sizeof request.name);
        pe_str_copy_n(request.location, folder.c_str(), sizeof request.location);
        pe_str_copy_n(request.language, language, sizeof request.language);
        pe_str_copy_n(request.user_options, user_options, sizeof request.user_options);
        request.options = options;
        request.object_kinds = PE_ALL_KINDS;
        request.status = PE_STATUS_USER;
        db_ = pe_factory_database_load(&request);
        // Cleared before opening, so afterwards it holds only what the open reported. A database
        // can open and still leave a report here, as it does for duplicate lines.
        pe_err_clear(&err);
        opened = db_ != nullptr && db_->ops->open(db_, &err) == 0;
    }
    ~Objedit() { close(); }
    // A copy would close and free the same database a second time.
    Objedit(const Objedit&) = delete;
    Objedit& operator=(const Objedit&) = delete;

    void close()
    {
        // Makes a second call harmless, since the destructor calls this as well.
        if (db_ == nullptr)
            return;
        // A database that failed to open is not closed, but its memory is still given back.
        if (opened)
            db_->ops->close(db_);
        pe_deallocate(db_);
        db_ = nullptr;
    }
    // Reads through the database pointer, so it must not be called once the wrapper is closed.
    const pe_database_ops* ops() const { return db_->ops; }
    pe_database* db() const { return db_; }
    int count(int kind, int record_kind) const { return db_->ops->count(db_, kind, record_kind); }

    pe_err err {};
    bool opened = false;

private:
    pe_database* db_ = nullptr;
};

std::unique_ptr<pe_factory_record> record_of(int code, const char* name)
{
    auto record = std::make_unique<pe_factory_record>();
    // Brings the unused fields to the library's own empty state before the code and name are set.
    pe_factory_record_clear(record.get());
    record->code = code;
    pe_str_copy_n(record->name, name, PE_NAME_LEN);
    return record;
}

} // namespace

TEST(Item_array, grows_inserts_sorted_finds_and_removes)
{
    // Items of size zero are refused.
    EXPECT_EQ(pe_item_array_create(0, 4, 4), nullptr);
    // Nothing is allocated until the first item arrives.
    pe_item_array* array = pe_item_array_create(static_cast<int>(sizeof(int)), 0, 2);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->items, nullptr);
    for (const int value : { 5, 1, 9, 3, 7, 3 })
        ASSERT_EQ(pe_item_array_insert_sorted(array, &value, &value, by_int), 0);
    // The second 3 replaced the first.
    ASSERT_EQ(pe_item_array_count(array), 5);
    // Sorted and without the repeat, the values are 1, 3, 5, 7 and 9, which is 2i + 1 at index i.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(*static_cast<int*>(pe_item_array_at(array, i)), 2 * i + 1);
    EXPECT_EQ(pe_item_array_at(array, 5), nullptr);
    EXPECT_EQ(pe_item_array_at(array, -1), nullptr);
    const int seven = 7;
    const int eight = 8;
    int* found = static_cast<int*>(pe_item_array_find(array, &seven, true, by_int));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(pe_item_array_find(array, &eight, true, by_int), nullptr);
    // Either way of searching must give the same element in a sorted array.
    EXPECT_EQ(pe_item_array_find(array, &seven, false, by_int), found);
    // The pointer leads into the array itself, so it is used before anything else moves the items.
    ASSERT_EQ(pe_item_array_remove(array, found), 0);
    ASSERT_EQ(pe_item_array_remove_at(array, 0), 0);
    // Without 7, and then without the first item, 1, the array holds 3, 5, 9.
    EXPECT_EQ(pe_item_array_count(array), 3);
    EXPECT_EQ(*static_cast<int*>(pe_item_array_at(array, 0)), 3);
    EXPECT_EQ(*static_cast<int*>(pe_item_array_at(array, 2)), 9);
    const int zero = 0;
    // Appending ignores the order and gives 3, 5, 9, 0; the sort then brings 0 to the front.
    ASSERT_EQ(pe_item_array_append(array, &zero), 0);
    ASSERT_EQ(pe_item_array_sort(array, [](const void* a, const void* b) { return by_int(a, b); }), 0);
    EXPECT_EQ(*static_cast<int*>(pe_item_array_at(array, 0)), 0);
    // Four items are left, so index 4 is just past the end.
    EXPECT_EQ(pe_item_array_remove_at(array, 4), -1);
    EXPECT_EQ(pe_item_array_append(nullptr, &zero), -1);
    EXPECT_EQ(pe_item_array_count(nullptr), 0);
    pe_item_array_free(array);
}

TEST(Objedit_files, short_names_without_suffix_come_first)
{
    const std::string folder = temporary_folder();
    write_file(folder + "/gcs.txt", "GEOGCS, 204001, \"Mine\", 6326, 8901, 9122\n");
    write_file(folder + "/geogcs_dat.txt", "GEOGCS, 204002, \"Other\", 6326, 8901, 9122\n");
    Objedit objedit(folder);
    ASSERT_TRUE(objedit.opened);
    // Both files could serve this table, but only the short-named one is read, so the record from
    // the other does not count.
    ASSERT_EQ(objedit.count(PE_TYPE_GEOGCS, PE_RECORD_OBJECT), 1);
    auto record = record_of(0, "");
    const int code = 204001;
    ASSERT_EQ(
        objedit.ops()->search(objedit.db(), PE_TYPE_GEOGCS, PE_RECORD_OBJECT, &code, PE_KEY_CODE, record.get()), 0);
    EXPECT_STREQ(record->name, "Mine");
    // The line names no authority, so the driver supplies this one.
    EXPECT_STREQ(record->authority_name, "CUSTOM");
    EXPECT_EQ(record->status, PE_STATUS_USER);
    EXPECT_EQ(record->body.codes[0], 6326);
    // Names are found whatever their case.
    ASSERT_EQ(
        objedit.ops()->search(objedit.db(), PE_TYPE_GEOGCS, PE_RECORD_OBJECT, "MINE", PE_KEY_NAME, record.get()), 0);
    EXPECT_EQ(record->code, 204001);
    // The mask has a bit for a kind whose table holds records and none for a kind without a file.
    EXPECT_NE(objedit.ops()->object_kinds(objedit.db()) & PE_TYPE_GEOGCS, 0);
    EXPECT_EQ(objedit.ops()->object_kinds(objedit.db()) & PE_TYPE_PROJCS, 0);
}

TEST(Objedit_files, duplicates_drop_the_later_line_naming_it)
{
    const std::string folder = temporary_folder();
    write_file(folder + "/gcs.txt",
        "# mine\n"
        "GEOGCS, 204001, \"My GCS\", 6326, 8901, 9122\n"
        "GEOGCS, 204001, \"Another\", 6326, 8901, 9122\n"
        "\n"
        "GEOGCS, 204002, \"my_gcs\", 6326, 8901, 9122\n");
    Objedit objedit(folder);
    ASSERT_TRUE(objedit.opened);
    EXPECT_EQ(objedit.count(PE_TYPE_GEOGCS, PE_RECORD_OBJECT), 1);
    // The first of the most severe reports is kept: the name duplicate,
    // found before the codes are compared.
    EXPECT_EQ(objedit.err.code, 129);
    // Comment and blank lines count towards the line number.
    EXPECT_STREQ(objedit.err.function, "objedit file \"gcs.txt\" line 5");
    EXPECT_EQ(std::string(objedit.err.message), "Duplicate name in objedit entry: my_gcs");

    // The first database is still open, but it is read-only, so closing it later does not write
    // over this text.
    write_file(folder + "/gcs.txt",
        "GEOGCS, 204001, \"First\", 6326, 8901, 9122\nGEOGCS, 204001, \"Second\", 6326, 8901, 9122\n");
    Objedit again(folder);
    EXPECT_EQ(again.count(PE_TYPE_GEOGCS, PE_RECORD_OBJECT), 1);
    EXPECT_EQ(again.err.code, 102);
    EXPECT_STREQ(again.err.function, "objedit file \"gcs.txt\" line 2");
    EXPECT_EQ(std::string(again.err.message), "Duplicate code in objedit entry: 204001");
}

TEST(Objedit_files, code_changes_keep_duplicate_old_codes)
{
    const std::string folder = temporary_folder();
    // One old code with two new ones: a change table keeps both lines, where an object table would
    // drop the second.
    write_file(folder + "/gcs_chg.txt", "GEOGCS, 4143, 4326\nGEOGCS, 4143, 4267\n");
    Objedit objedit(folder);
    EXPECT_EQ(objedit.count(PE_TYPE_GEOGCS, PE_RECORD_CHANGE), 2);
}

TEST(Objedit_save, new_tables_take_the_full_name_and_language)
{
    for (const char* language : { "", "fr" }) {
        const std::string folder = temporary_folder();
        {
            // The inner scope matters: the record reaches the file only when the database closes
            // at its end.
            Objedit objedit(folder, PE_DB_WRITABLE, language);
            ASSERT_TRUE(objedit.opened);
            auto record = record_of(202001, "My_TM");
            record->body.codes[0] = 4326;
            record->body.codes[1] = 43006;
            record->body.codes[2] = 9001;
            record->body.parameters[0] = { 100001, 500000.0 };
            ASSERT_EQ(
                objedit.ops()->add_record(objedit.db(), PE_TYPE_PROJCS, PE_RECORD_OBJECT, record.get(), &objedit.err),
                0);
        }
        const std::string file = folder + (language[0] != '\0' ? "/projcs_dat_fr.txt" : "/projcs_dat.txt");
        // The line is the kind, code and name, then the three codes, then the parameter's number
        // and value. Unused parameter slots are not written.
        EXPECT_EQ(read_file(file), "PROJCS, 202001, \"My_TM\", 4326, 43006, 9001, 100001, 500000.0\n") << file;
        // Must be opened with the same language to find the file with that suffix.
        Objedit back(folder, 0, language);
        EXPECT_EQ(back.count(PE_TYPE_PROJCS, PE_RECORD_OBJECT), 1) << language;
    }
}

TEST(Objedit_save, last_synonym_deleted_removes_only_the_synonym_file)
{
    const std::string folder = temporary_folder();
    write_file(folder + "/gcs.txt", "GEOGCS, 204001, \"Mine\", 6326, 8901, 9122\n");
    write_file(folder + "/gcs_syn.txt", "GEOGCS, \"Mein\", \"Mine\", FALSE, \"PostGIS\"\n");
    {
        Objedit objedit(folder, PE_DB_WRITABLE);
        pe_synonym_key key {};
        // Given in lower case, while the file has Mein and PostGIS, so both parts of the key match
        // without regard to case.
        pe_str_copy_n(key.name, "mein", PE_NAME_LEN);
        pe_str_copy_n(key.dialect, "postgis", PE_VERSION_LEN);
        ASSERT_EQ(objedit.ops()->remove_record(objedit.db(), PE_TYPE_GEOGCS, PE_RECORD_SYNONYM, &key, &objedit.err), 0);
        // The synonym is already gone, so the second removal fails and reports 501.
        EXPECT_EQ(
            objedit.ops()->remove_record(objedit.db(), PE_TYPE_GEOGCS, PE_RECORD_SYNONYM, &key, &objedit.err), -1);
        EXPECT_EQ(objedit.err.code, 501);
    }
    // Checked after the scope has closed the database, when the emptied table is saved by deleting
    // its file.
    EXPECT_FALSE(exists(folder + "/gcs_syn.txt"));
    EXPECT_EQ(read_file(folder + "/gcs.txt"), "GEOGCS, 204001, \"Mine\", 6326, 8901, 9122\n");
}

TEST(Objedit_save, read_only_database_refuses_every_write_and_closes_without_writing)
{
    const std::string folder = temporary_folder();
    // Single quotes and no spaces are not how the driver writes a line, so any rewrite of the file
    // would change this text.
    const std::string text = "GEOGCS,204001,'Mine',6326,8901,9122\n";
    write_file(folder + "/gcs.txt", text);
    {
        Objedit objedit(folder);
        const pe_database_ops* ops = objedit.ops();
        pe_database* db = objedit.db();
        auto record = record_of(204002, "Two");
        const int code = 204001;
        // Each write operation is tried once, in the order listed, and all share one error record.
        const int results[] = { ops->create_table(db, PE_TYPE_GEOGCS, PE_RECORD_OBJECT, &objedit.err),
            ops->clear_table(db, PE_TYPE_GEOGCS, PE_RECORD_OBJECT, &objedit.err), ops->notify(db, 0, 0, &objedit.err),
            ops->add_record(db, PE_TYPE_GEOGCS, PE_RECORD_OBJECT, record.get(), &objedit.err),
            ops->replace_record(db, PE_TYPE_GEOGCS, PE_RECORD_OBJECT, record.get(), &objedit.err),
            ops->remove_record(db, PE_TYPE_GEOGCS, PE_RECORD_OBJECT, &code, &objedit.err) };
        for (const int result : results)
            EXPECT_EQ(result, -1);
        EXPECT_EQ(objedit.err.code, 502);
        // The report names the folder, not the table that was being written.
        EXPECT_STREQ(objedit.err.function, folder.c_str());
        EXPECT_EQ(objedit.count(PE_TYPE_GEOGCS, PE_RECORD_OBJECT), 1);
    }
    // Read after the close, which must not save a read-only database.
    EXPECT_EQ(read_file(folder + "/gcs.txt"), text);
}

TEST(Objedit_save, replace_and_code_tables_write_their_forms_with_writer_options)
{
    const std::string folder = temporary_folder();
    {
        // These writer options give the layout expected below: a heading for each table, no kind
        // at the start of a line and, for the spheroid, one value per line.
        Objedit objedit(folder, PE_DB_WRITABLE, "", "noname|ml");
        const pe_database_ops* ops = objedit.ops();
        pe_database* db = objedit.db();
        auto record = record_of(4143, "");
        record->body.codes[0] = PE_STATUS_DONOTUSE;
        ASSERT_EQ(ops->add_record(db, PE_TYPE_GEOGCS, PE_RECORD_DEPRECATION, record.get(), &objedit.err), 0);
        auto spheroid = record_of(107001, "Mine");
        spheroid->body.values[0] = 6378000.0;
        // The record holds the flattening, while the file holds its inverse: 1/300 is written as
        // 300.0.
        spheroid->body.values[1] = 1.0 / 300.0;
        // Nothing is there to replace yet, so this adds the record. The next call finds the same
        // code and replaces it, which leaves one.
        ASSERT_EQ(ops->replace_record(db, PE_TYPE_SPHEROID, PE_RECORD_OBJECT, spheroid.get(), &objedit.err), 0);
        spheroid->body.values[0] = 6378001.0;
        ASSERT_EQ(ops->replace_record(db, PE_TYPE_SPHEROID, PE_RECORD_OBJECT, spheroid.get(), &objedit.err), 0);
        EXPECT_EQ(objedit.count(PE_TYPE_SPHEROID, PE_RECORD_OBJECT), 1);
        // Zero for both kinds saves all changed tables, not just one.
        ASSERT_EQ(ops->notify(db, 0, 0, &objedit.err), 0);
    }
    EXPECT_EQ(read_file(folder + "/geogcs_dep.txt"),
        "#-------------------------\n# geogcs deprecated table\n#-------------------------\n\n4143, do_not_use\n");
    EXPECT_EQ(read_file(folder + "/spheroid_dat.txt"),
        "#-------------------------\n# spheroid data table\n#-------------------------\n\n"
        "107001, \\\n   \"Mine\", \\\n   6378001.0, \\\n   300.0\n\n");
    // Reads the files back without the writer options: continued lines and lines without a kind
    // must load all the same.
    Objedit back(folder);
    auto record = record_of(0, "");
    const int code = 4143;
    ASSERT_EQ(
        back.ops()->search(back.db(), PE_TYPE_GEOGCS, PE_RECORD_DEPRECATION, &code, PE_KEY_CODE, record.get()), 0);
    // The word in the file comes back as the status number it was written from.
    EXPECT_EQ(record->body.codes[0], PE_STATUS_DONOTUSE);
    EXPECT_EQ(back.count(PE_TYPE_SPHEROID, PE_RECORD_OBJECT), 1);
}

// A table whose file cannot be replaced reports 501 and stays marked, so a
// later save can still write it; the old file is left as it was.
TEST(Objedit_save, failed_save_reports_and_keeps_the_change)
{
    const std::string folder = temporary_folder();
    // A directory under the table's file name stands in the way, so the save cannot put a file
    // there.
    ASSERT_EQ(::mkdir((folder + "/geogcs_dat.txt").c_str(), 0777), 0);
    Objedit objedit(folder, PE_DB_WRITABLE);
    auto record = record_of(204001, "Mine");
    record->body.codes[0] = 6326;
    record->body.codes[1] = 8901;
    record->body.codes[2] = 9122;
    ASSERT_EQ(objedit.ops()->add_record(objedit.db(), PE_TYPE_GEOGCS, PE_RECORD_OBJECT, record.get(), &objedit.err), 0);
    EXPECT_EQ(objedit.ops()->notify(objedit.db(), PE_TYPE_GEOGCS, 0, &objedit.err), -1);
    EXPECT_EQ(objedit.err.code, 501);
    // Works only on an empty directory, so it also shows that the failed save left nothing inside.
    ASSERT_EQ(::rmdir((folder + "/geogcs_dat.txt").c_str()), 0);
    // Saves without adding the record again, which works only if the table was still marked as
    // changed.
    EXPECT_EQ(objedit.ops()->notify(objedit.db(), PE_TYPE_GEOGCS, 0, &objedit.err), 0);
    EXPECT_EQ(read_file(folder + "/geogcs_dat.txt"), "GEOGCS, 204001, \"Mine\", 6326, 8901, 9122\n");
}

// A process killed while saving over and over leaves the old file or the
// new one, whole, never a part of either.
TEST(Objedit_save, kill_during_saves_leaves_a_whole_file)
{
    const std::string folder = temporary_folder();
    const std::string one = "GEOGCS, 204001, \"One\", 6326, 8901, 9122\n";
    const std::string two = one + "GEOGCS, 204002, \"Two\", 6326, 8901, 9122\n";
    write_file(folder + "/geogcs_dat.txt", one);
    // The delay before the kill grows from 2 ms in round 0 to 15.3 ms in round 19, so the child is
    // caught at different points of its work.
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block: only the kill ends it, so it neither returns into the
        // test framework nor closes its database.
        if (child == 0) {
            Objedit objedit(folder, PE_DB_WRITABLE);
            auto record = record_of(204002, "Two");
            record->body.codes[0] = 6326;
            record->body.codes[1] = 8901;
            record->body.codes[2] = 9122;
            const int code = 204002;
            for (;;) {
                // Switches between the two texts: with one record the second is added, with two it
                // is removed. This also works when the last round left the longer file.
                if (objedit.count(PE_TYPE_GEOGCS, PE_RECORD_OBJECT) == 1)
                    objedit.ops()->add_record(objedit.db(), PE_TYPE_GEOGCS, PE_RECORD_OBJECT, record.get(), nullptr);
                else
                    objedit.ops()->remove_record(objedit.db(), PE_TYPE_GEOGCS, PE_RECORD_OBJECT, &code, nullptr);
                // Saves after each change, so the child spends its time writing the file.
                objedit.ops()->notify(objedit.db(), 0, 0, nullptr);
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 700));
        ::kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing can still be writing when the file is
        // read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string text = read_file(folder + "/geogcs_dat.txt");
        // A cut-off or empty file matches neither text, so a save has to swap in the finished file
        // in one step.
        EXPECT_TRUE(text == one || text == two) << "round " << round << ":\n" << text;
    }
}
