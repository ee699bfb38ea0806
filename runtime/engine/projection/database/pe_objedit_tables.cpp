/*
 * Finds, reads, sorts and writes the text files behind one kind's four tables. Loading a node
 * picks a path for each table, parses the file line by line and sorts the entries, dropping
 * repeated names and codes from ordinary data tables. Saving writes only tables marked changed and
 * clears the mark once the file is in place. The table index 0 to 3 ties everything together:
 * suffixes, words, readers and writers are arrays in that same order. The sort orders here must
 * agree with the comparisons later used for searching and inserting.
 */
#include "projection/database/pe_objedit_tables.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_memory.h"
#include "projection/core/pe_paths.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_dump.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int objedit_tables_table_growth = 128;
// Indexed by table, like table_words, readers and writers; a change of order in one has to be made
// in all four.
const char* const suffixes[4] = { "", "_chg", "_dep", "_syn" };
const char* const table_words[4] = { "data", "codechange", "deprecated", "synonym" };

bool is_file(const char* path)
{
    struct stat info
    {
    };
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// The file of a table: the first existing of short and full kind names,
// each without and with ".txt"; data tables try no suffix, then "_dat".
// When none exists the last name tried is where a save goes.
void find_path(char* path, const char* folder, int kind, int table, const char* language)
{
    // With folder "/d", no language and table 1 the names tried are the short kind name with
    // "_chg", then "_chg.txt", then the full name with the same two endings. Language "de" turns
    // "_chg.txt" into "_chg_de.txt".
    const std::size_t length = std::strlen(folder);
    // A separator already at the end of the folder, of either style, is not doubled.
    const bool separated = length > 0 && (folder[length - 1] == '/' || folder[length - 1] == '\\');
    const char* rounds[2] = { suffixes[table], "_dat" };
    const int round_count = table == 0 ? 2 : 1;
    for (int round = 0; round < round_count; ++round) {
        for (const char* name : { pe_kind_short_name(kind), pe_kind_name(kind) }) {
            for (const char* extension : { "", ".txt" }) {
                // The limit 256 is the size of the path member in pe_objedit_table and must follow
                // it.
                std::snprintf(path, 256, "%s%s%s%s%s%s%s", folder, separated ? "" : "/", name, rounds[round],
                    language[0] != '\0' ? "_" : "", language, extension);
                if (is_file(path))
                    return;
            }
        }
    }
}

const pe_dump_entry* entry_of(const void* element)
{
    return static_cast<const pe_dump_entry*>(element);
}

// Tie-breaker of the load sorts: among equal keys the entry nearest the top of the file comes
// first, and that is the one drop_duplicates keeps.
int by_line(const pe_dump_entry* a, const pe_dump_entry* b)
{
    return a->line < b->line ? -1 : a->line > b->line ? 1 : 0;
}

// Avoids subtraction: 2000000000 minus -2000000000 does not fit an int.
int three_way(int a, int b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

int code_order(const void* a, const void* b)
{
    return three_way(entry_of(a)->row.code, entry_of(b)->row.code);
}

int kind_code_order(const void* a, const void* b)
{
    const int kinds = three_way(entry_of(a)->row.body.object_kind, entry_of(b)->row.body.object_kind);
    return kinds != 0 ? kinds : code_order(a, b);
}

int synonym_order(const void* a, const void* b)
{
    const pe_factory_body& x = entry_of(a)->row.body;
    const pe_factory_body& y = entry_of(b)->row.body;
    return pe_objedit_compare_synonym_texts(x.alias, x.dialect, y.alias, y.dialect);
}

// Used only to bring equal names together; the table is sorted by code afterwards.
int name_then_line(const void* a, const void* b)
{
    const int names = pe_name_compare_loose(entry_of(a)->name, entry_of(b)->name, -1);
    return names != 0 ? names : by_line(entry_of(a), entry_of(b));
}

int code_then_line(const void* a, const void* b)
{
    const int codes = code_order(a, b);
    return codes != 0 ? codes : by_line(entry_of(a), entry_of(b));
}

int kind_code_then_line(const void* a, const void* b)
{
    const int codes = kind_code_order(a, b);
    return codes != 0 ? codes : by_line(entry_of(a), entry_of(b));
}

int synonym_then_line(const void* a, const void* b)
{
    const int order = synonym_order(a, b);
    return order != 0 ? order : by_line(entry_of(a), entry_of(b));
}

// Code 129 reports the repeated name, other codes the repeated number, along with the file and
// line of the entry being dropped.
void report_duplicate(pe_err* err, int code, const char* file, const pe_dump_entry* entry)
{
    char function[256 + 32];
    std::snprintf(function, sizeof function, "objedit file \"%s\" line %d", file, entry->line);
    if (code == 129)
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_OBJEDIT, code, function, 's', entry->name);
    else
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_OBJEDIT, code, function, 'd', entry->row.code);
}

// Removes each entry equal (under same) to the one kept before it.
void drop_duplicates(pe_item_array* entries, bool (*same)(const pe_dump_entry*, const pe_dump_entry*), int code,
    const char* file, pe_err* err)
{
    // The index moves on only when an entry is kept. With codes 5, 5, 5, 8 both repeats are
    // removed at i = 1, then 8 is compared with the first 5 and stays. Equal entries must be
    // neighbours, so the array has to be sorted first.
    for (int i = 1; i < pe_item_array_count(entries);) {
        const auto* previous = entry_of(pe_item_array_at(entries, i - 1));
        const auto* current = entry_of(pe_item_array_at(entries, i));
        if (same(previous, current)) {
            // Reported before removal, because current points into the array.
            report_duplicate(err, code, file, current);
            pe_item_array_remove_at(entries, i);
        } else {
            ++i;
        }
    }
}

using Reader = int (*)(pe_dump_entry*, int, const pe_text_fields*, const char*, pe_err*);
using Writer = void (*)(std::FILE*, const pe_dump_entry*, int, int);

// Position is the table index, so the order must match pe_objedit_table_index.
constexpr Reader readers[4] = { pe_dump_read_row, pe_dump_read_change, pe_dump_read_deprecated, pe_dump_read_synonym };
constexpr Writer writers[4]
    = { pe_dump_write_row, pe_dump_write_change, pe_dump_write_deprecated, pe_dump_write_synonym };

// Working space for one line, allocated once per file and reused for each line.
struct Scratch
{
    pe_dump_entry entry;
    pe_text_fields fields;
    char line[PE_BUFFER_MAX];
};

// Returns false only when the file cannot be opened, which tells the loader that this table adds
// nothing to the kinds found.
bool read_table(pe_objedit_table& table, int kind, int index, pe_err* err)
{
    std::FILE* file = std::fopen(table.path, "r");
    if (file == nullptr)
        return false;
    table.entries = pe_item_array_create(static_cast<int>(sizeof(pe_dump_entry)), 0, objedit_tables_table_growth);
    auto* scratch = static_cast<Scratch*>(pe_allocate(sizeof(Scratch)));
    if (table.entries == nullptr || scratch == nullptr) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_MEMORY, 1, table.path);
        pe_deallocate(scratch);
        std::fclose(file);
        return true;
    }
    const char* name = pe_path_file_name(table.path);
    int next_line = 1;
    for (;;) {
        const int first = next_line;
        const int lines = pe_file_read_line(file, scratch->line);
        if (lines < 0)
            break;
        next_line += lines;
        const char* text = pe_trim(scratch->line);
        // Blank lines and lines starting with "#" are skipped but already counted, so later line
        // numbers stay true.
        if (*text == '\0' || *text == '#')
            continue;
        pe_text_split(&scratch->fields, text, ",");
        // Cleared for each line, as the scratch entry still holds the values of the previous one.
        std::memset(&scratch->entry, 0, sizeof scratch->entry);
        scratch->entry.line = first;
        char label[300];
        std::snprintf(label, sizeof label, "%s: %d", name, first);
        // A line its reader refuses is left out and reading goes on. The label gives the reader
        // the file name and line for its report.
        if (readers[index](&scratch->entry, kind, &scratch->fields, label, err) == 0) {
            scratch->entry.line = first;
            pe_item_array_append(table.entries, &scratch->entry);
        }
    }
    pe_deallocate(scratch);
    std::fclose(file);

    pe_item_array* entries = table.entries;
    if (index == 0 && kind != PE_TYPE_METADATA && kind != PE_TYPE_AREAINFO) {
        pe_item_array_sort(entries, name_then_line);
        drop_duplicates(
            entries,
            [](const pe_dump_entry* a, const pe_dump_entry* b) {
                return pe_name_compare_loose(a->name, b->name, -1) == 0;
            },
            129, name, err);
        // This second sort also leaves the table in code order, which binary searches by code
        // need.
        pe_item_array_sort(entries, code_then_line);
        drop_duplicates(
            entries, [](const pe_dump_entry* a, const pe_dump_entry* b) { return a->row.code == b->row.code; }, 102,
            name, err);
    } else if (index == 0 && kind == PE_TYPE_METADATA) {
        // Metadata is sorted but keeps repeated entries. Areainfo data matches no branch and stays
        // in file order.
        pe_item_array_sort(entries, kind_code_then_line);
    } else if (index == 1 || index == 2) {
        pe_item_array_sort(entries, code_then_line);
    } else if (index == 3) {
        pe_item_array_sort(entries, synonym_then_line);
    }
    return true;
}

// Writes the whole table beside its file and moves it into place, so a
// failure or a kill at any moment leaves the old file or the new one whole.
bool replace_file(const pe_objedit_table& table, int kind, int index, int options)
{
    char temporary[300];
    // The temporary file sits in the same folder, since rename can only replace a file within one
    // file system.
    std::snprintf(temporary, sizeof temporary, "%s.XXXXXX", table.path);
    const int descriptor = ::mkstemp(temporary);
    if (descriptor < 0)
        return false;
    std::FILE* file = ::fdopen(descriptor, "w");
    if (file == nullptr) {
        ::close(descriptor);
        ::unlink(temporary);
        return false;
    }
    // These lines start with "#", so read_table skips them when the file is loaded again.
    if ((options & (PE_DUMP_MULTILINE | PE_DUMP_NONAME)) != 0)
        std::fprintf(file, "#-------------------------\n# %s %s table\n#-------------------------\n\n",
            pe_kind_name(kind), table_words[index]);
    for (int i = 0; i < pe_item_array_count(table.entries); ++i)
        writers[index](file, entry_of(pe_item_array_at(table.entries, i)), kind, options);
    // The writers return nothing, so ferror is where their failures show. The data is forced to
    // disk before the rename makes it visible under the real name.
    bool written = std::fflush(file) == 0 && std::ferror(file) == 0 && ::fsync(::fileno(file)) == 0;
    // Created files keep the folder's usual permissions rather than
    // mkstemp's owner-only ones.
    if (written) {
        // The mask can only be read by setting it, so it is put back at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        struct stat info
        {
        };
        // An existing file passes its permissions on to its replacement. A new file gets 0666 less
        // the mask, so a mask of 022 gives 0644.
        const mode_t mode = ::stat(table.path, &info) == 0 ? info.st_mode & 07777 : (0666 & ~mask);
        written = ::fchmod(::fileno(file), mode) == 0;
    }
    // fclose stands first so that the file is closed even when an earlier step failed.
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(temporary, table.path) == 0)
        return true;
    ::unlink(temporary);
    return false;
}

} // namespace

int pe_objedit_compare_synonym_texts(
    const char* alias_a, const char* dialect_a, const char* alias_b, const char* dialect_b)
{
    // The dialect decides only between equal aliases, so one alias may appear under several
    // dialects.
    const int aliases = pe_name_compare_loose(alias_a, alias_b, -1);
    return aliases != 0 ? aliases : pe_name_compare_loose(dialect_a, dialect_b, -1);
}

// Gives store the order for sorted insertion. It has to rank keys as the load sorts do, though
// without the line tie-breaker.
pe_item_compare pe_objedit_entry_order(int kind, int table)
{
    if (table == 3)
        return synonym_order;
    if (table != 0)
        return code_order;
    if (kind == PE_TYPE_AREAINFO)
        return nullptr;
    return kind == PE_TYPE_METADATA ? kind_code_order : code_order;
}

int pe_objedit_table_index(int record_kind)
{
    switch (record_kind) {
    case PE_RECORD_OBJECT:
        return 0;
    case PE_RECORD_CHANGE:
        return 1;
    case PE_RECORD_DEPRECATION:
        return 2;
    case PE_RECORD_SYNONYM:
        return 3;
    default:
        return -1;
    }
}

void pe_objedit_node_load(pe_objedit_node* node, const char* folder, const char* language, int* kinds, pe_err* err)
{
    const int kind = node->kind;
    // Kinds without a row size get neither data, change nor deprecation tables read; their
    // synonyms are still read.
    const bool text_form = pe_dump_row_size(kind) > 0;
    const bool coded = kind != PE_TYPE_METADATA && kind != PE_TYPE_AREAINFO;
    for (int index = 0; index < 4; ++index) {
        pe_objedit_table& table = node->tables[index];
        // The path is set even for tables that are not read, because a later save needs somewhere
        // to write.
        find_path(table.path, folder, kind, index, language);
        // Changes and deprecations are keyed by a single code, so metadata and areainfo, which are
        // not coded that way, skip them.
        const bool wanted = index == 3 || (text_form && (index == 0 || coded));
        if (wanted && read_table(table, kind, index, err))
            *kinds |= kind;
    }
}

int pe_objedit_node_save(pe_objedit_node* node, int record_kind, int writer_options, const char* folder, pe_err* err)
{
    int result = 0;
    for (int index = 0; index < 4; ++index) {
        if (record_kind != 0 && pe_objedit_table_index(record_kind) != index)
            continue;
        pe_objedit_table& table = node->tables[index];
        // Tables without the mark are skipped, so files nobody edited are left untouched.
        if (!table.changed)
            continue;
        bool saved;
        if (pe_item_array_count(table.entries) > 0)
            saved = replace_file(table, node->kind, index, writer_options);
        else
            saved = ::unlink(table.path) == 0 || errno == ENOENT;
        if (saved) {
            // Cleared only on success; after a failure the mark stays and the next save tries
            // again.
            table.changed = false;
        } else {
            pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, 501, folder, 's', table.path);
            // The remaining tables are still attempted, and the failure is kept for the return
            // value.
            result = -1;
        }
    }
    return result;
}

// Frees the entry arrays and the node but does not follow next, so the caller must read the link
// beforehand.
void pe_objedit_node_free(pe_objedit_node* node)
{
    for (pe_objedit_table& table : node->tables)
        pe_item_array_free(table.entries);
    pe_deallocate(node);
}
