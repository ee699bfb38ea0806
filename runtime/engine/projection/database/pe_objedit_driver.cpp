/*
 * Serves a folder of text files as a database through a table of operations: open reads the wanted
 * kinds into memory, and lookups and edits then work on that memory copy. The state hangs from the
 * database's driver_state as a linked list with one node per kind, each node holding four tables.
 * Edits mark their table changed and reach the disk when notify or close calls save. Open has to
 * come first, because without the state lookups find nothing and edits are refused. Binary
 * searches lean on the entry order set while loading and kept by store.
 */
#include "projection/database/pe_objedit_driver.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_memory.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_dump.h"
#include "projection/database/pe_objedit_tables.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace {

// The longest folder text accepted is 239 characters; from 240 on open reports 126. A table's path
// buffer holds 256, so the rest is left for the file name.
constexpr int folder_room = 240;
constexpr int table_growth = 128;

// Allocated by open, released by close, and reached only through state_of.
struct Objedit_state
{
    // PE_DUMP_ bits parsed once from the user options at open and handed to the writers on each
    // save.
    int writer_options;
    // Owned list, newest node first, so it runs opposite to the order of pe_dump_kinds.
    pe_objedit_node* nodes;
};

// Gives null both for a null database and for one that is not open, so callers need a single test
// for the two cases.
Objedit_state* state_of(const pe_database* db)
{
    return db != nullptr ? static_cast<Objedit_state*>(db->driver_state) : nullptr;
}

// Matches the kind exactly, not as a bit mask: a kind made of two bits finds no node.
pe_objedit_node* node_of(const pe_database* db, int kind)
{
    const Objedit_state* state = state_of(db);
    for (pe_objedit_node* node = state != nullptr ? state->nodes : nullptr; node != nullptr; node = node->next)
        if (node->kind == kind)
            return node;
    return nullptr;
}

// Null covers three cases: database not open, kind not loaded, record kind unknown. The callers
// treat it as nothing to do or nothing found.
pe_objedit_table* table_of(const pe_database* db, int kind, int record_kind)
{
    pe_objedit_node* node = node_of(db, kind);
    const int index = pe_objedit_table_index(record_kind);
    return node != nullptr && index >= 0 ? &node->tables[index] : nullptr;
}

bool is_folder(const char* path)
{
    // The struct keyword is required, since the function stat hides the type of the same name.
    struct stat info
    {
    };
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Reads db->location, so the database must not be null. Returning -1 lets callers report and leave
// in one statement.
int fail(const pe_database* db, int code, pe_err* err)
{
    pe_err_set(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, code, db->location, nullptr);
    return -1;
}

// 0 when the database may be written, else 502 reported.
int writable(const pe_database* db, pe_err* err)
{
    pe_err_clear(err);
    // This test has to come before the options are read and before fail, both of which use the
    // database.
    if (db == nullptr || state_of(db) == nullptr)
        return -1;
    return (db->options & PE_DB_WRITABLE) != 0 ? 0 : fail(db, 502, err);
}

// Turns words parted by "|" into option bits. For example "macro|ml" gives PE_DUMP_MACRO |
// PE_DUMP_MULTILINE; a word that matches none of the three adds nothing.
int writer_options_from(const char* text)
{
    pe_text_fields fields;
    const int count = pe_text_split(&fields, text, "|");
    int options = 0;
    for (int i = 0; i < count; ++i) {
        if (pe_name_compare_loose(fields.fields[i], "macro", -1) == 0)
            options |= PE_DUMP_MACRO;
        else if (pe_name_compare_loose(fields.fields[i], "ml", -1) == 0)
            options |= PE_DUMP_MULTILINE;
        else if (pe_name_compare_loose(fields.fields[i], "noname", -1) == 0)
            options |= PE_DUMP_NONAME;
    }
    return options;
}

void free_nodes(Objedit_state* state)
{
    while (state->nodes != nullptr) {
        // The link is read before the node is freed, because it lives inside the node.
        pe_objedit_node* next = state->nodes->next;
        pe_objedit_node_free(state->nodes);
        state->nodes = next;
    }
}

// Kind 0 stands for all kinds and record kind 0 for all tables. One failing node does not stop the
// others: the walk goes on and the result stays -1.
int save(pe_database* db, int kind, int record_kind, pe_err* err)
{
    Objedit_state* state = state_of(db);
    int result = 0;
    for (const pe_dump_kind* row = pe_dump_kinds(); row->kind != 0; ++row) {
        if (kind != 0 && row->kind != kind)
            continue;
        // A kind that was not opened has no node and is passed over. This also guards state, since
        // node_of finds nothing when the state is null.
        if (pe_objedit_node* node = node_of(db, row->kind))
            if (pe_objedit_node_save(node, record_kind, state->writer_options, db->location, err) != 0)
                result = -1;
    }
    return result;
}

// Checks the folder, builds the state, then loads one node per wanted kind. A database already
// marked loaded returns 0 untouched, so a second call does not replace the state or lose its
// edits.
int open(pe_database* db, pe_err* err)
{
    pe_err_clear(err);
    if (db == nullptr)
        return -1;
    if ((db->options & PE_DB_LOADED) != 0)
        return 0;
    const char* folder = db->location;
    // The chain picks the first problem that applies. A missing folder is created only for a
    // writable database, and mkdir makes just the last part of the path.
    int problem = 0;
    if (folder[0] == '\0')
        problem = 125;
    else if (std::strlen(folder) >= static_cast<std::size_t>(folder_room))
        problem = 126;
    else if (!is_folder(folder) && (db->options & PE_DB_WRITABLE) != 0)
        ::mkdir(folder, 0777);
    // Asked again after mkdir, whose own result is not looked at: a folder that could not be made,
    // or one missing from a read-only database, ends here as 127.
    if (problem == 0 && !is_folder(folder))
        problem = 127;
    if (problem != 0) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_OBJEDIT, problem, folder);
        return -1;
    }
    auto* state = static_cast<Objedit_state*>(pe_allocate(sizeof(Objedit_state)));
    if (state == nullptr) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_MEMORY, 1, folder);
        return -1;
    }
    state->writer_options = writer_options_from(db->user_options);
    state->nodes = nullptr;
    db->driver_state = state;
    db->options &= ~(PE_DB_LOADDATA | PE_DB_LOADLAZY);
    db->options |= PE_DB_LOADED;
    pe_str_copy_n(db->authority_name, "CUSTOM", sizeof db->authority_name);

    // The request is kept aside and the field restarts at 0, because loading adds back only kinds
    // that had a file. If two kinds are wanted and one has files, object_kinds ends with that one
    // bit, though both get a node.
    const int wanted = db->object_kinds;
    db->object_kinds = 0;
    for (const pe_dump_kind* row = pe_dump_kinds(); row->kind != 0; ++row) {
        if ((wanted & row->kind) == 0)
            continue;
        auto* node = static_cast<pe_objedit_node*>(pe_allocate(sizeof(pe_objedit_node)));
        if (node == nullptr) {
            pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_MEMORY, 1, folder);
            break;
        }
        // Zeroing gives the four tables null entries and a clear changed mark, which the loader
        // leaves in place where no file exists.
        std::memset(node, 0, sizeof *node);
        node->kind = row->kind;
        // The node is linked before it is loaded, so close frees it whatever the load finds.
        node->next = state->nodes;
        state->nodes = node;
        pe_objedit_node_load(node, folder, db->language, &db->object_kinds, err);
    }
    return 0;
}

// Returns at once when there is no state, so closing twice does nothing the second time.
void close(pe_database* db)
{
    Objedit_state* state = state_of(db);
    if (state == nullptr)
        return;
    // Saving reads the nodes and must run before they are freed. Tables without a changed mark are
    // not written again.
    if ((db->options & PE_DB_WRITABLE) != 0)
        save(db, 0, 0, nullptr);
    free_nodes(state);
    pe_deallocate(state);
    // Clearing the pointer and the loaded bit together lets a later open start afresh.
    db->driver_state = nullptr;
    db->options &= ~PE_DB_LOADED;
}

int object_kinds(const pe_database* db)
{
    return db != nullptr ? db->object_kinds : 0;
}

// Tables without a file start with no array; it is made on first need, with room growing by
// table_growth entries.
bool ensure_entries(pe_objedit_table* table)
{
    if (table->entries == nullptr)
        table->entries = pe_item_array_create(static_cast<int>(sizeof(pe_dump_entry)), 0, table_growth);
    return table->entries != nullptr;
}

int create_table(pe_database* db, int kind, int record_kind, pe_err* err)
{
    if (writable(db, err) != 0)
        return -1;
    // A kind without a node, or an unknown record kind, still gives 0 and creates nothing.
    pe_objedit_table* table = table_of(db, kind, record_kind);
    if (table != nullptr && !ensure_entries(table))
        return fail(db, 501, err);
    return 0;
}

int clear_table(pe_database* db, int kind, int record_kind, pe_err* err)
{
    if (writable(db, err) != 0)
        return -1;
    if (pe_objedit_table* table = table_of(db, kind, record_kind); table != nullptr && table->entries != nullptr) {
        // Only the count drops, the array itself stays for reuse. The changed mark makes the next
        // save delete the file, as the table is then empty.
        table->entries->count = 0;
        table->changed = true;
    }
    return 0;
}

// Writes the changed tables now instead of at close; zero arguments widen it as in save.
int notify(pe_database* db, int kind, int record_kind, pe_err* err)
{
    if (writable(db, err) != 0)
        return -1;
    return save(db, kind, record_kind, err);
}

// Key comparisons of the searches, the key first.
int by_code(const void* key, const void* element)
{
    const int code = *static_cast<const int*>(key);
    const int other = static_cast<const pe_dump_entry*>(element)->row.code;
    // Compared rather than subtracted, since a difference of two ints can overflow and flip the
    // sign.
    return code < other ? -1 : code > other ? 1 : 0;
}

// The key is two ints, object kind first and code second, matching the order in which metadata is
// sorted.
int by_kind_code(const void* key, const void* element)
{
    const int* pair = static_cast<const int*>(key);
    const pe_factory_record& row = static_cast<const pe_dump_entry*>(element)->row;
    if (pair[0] != row.body.object_kind)
        return pair[0] < row.body.object_kind ? -1 : 1;
    return pair[1] < row.code ? -1 : pair[1] > row.code ? 1 : 0;
}

int by_name(const void* key, const void* element)
{
    return pe_name_compare_loose(static_cast<const char*>(key), static_cast<const pe_dump_entry*>(element)->name, -1);
}

// Answers only equal or not equal, so it gives no direction and can serve a linear scan but not a
// binary search.
int by_new_code(const void* key, const void* element)
{
    return *static_cast<const int*>(key) == static_cast<const pe_dump_entry*>(element)->row.body.codes[0] ? 0 : 1;
}

int by_alias(const void* key, const void* element)
{
    const auto* synonym = static_cast<const pe_synonym_key*>(key);
    const pe_factory_body& body = static_cast<const pe_dump_entry*>(element)->row.body;
    return pe_objedit_compare_synonym_texts(synonym->name, synonym->dialect, body.alias, body.dialect);
}

// Tables are sorted by alias, so this comparison is used with a linear scan.
int by_canonical(const void* key, const void* element)
{
    const auto* synonym = static_cast<const pe_synonym_key*>(key);
    const pe_factory_body& body = static_cast<const pe_dump_entry*>(element)->row.body;
    return pe_objedit_compare_synonym_texts(synonym->name, synonym->dialect, body.canonical, body.dialect);
}

// The element a key names in a table (remove and replace): data by code
// (metadata by kind and code), pairs by first code, synonyms by alias.
pe_dump_entry* find_keyed(const pe_objedit_table* table, int kind, int index, const void* key)
{
    // The default suits tables sorted by their code. The areainfo data table has no sort order, so
    // it keeps this comparison but is scanned from end to end.
    pe_item_compare compare = by_code;
    bool binary = true;
    if (index == 3)
        compare = by_alias;
    else if (index == 0 && kind == PE_TYPE_METADATA)
        compare = by_kind_code;
    else if (index == 0 && kind == PE_TYPE_AREAINFO)
        binary = false;
    return static_cast<pe_dump_entry*>(pe_item_array_find(table->entries, key, binary, compare));
}

void entry_from_record(pe_dump_entry* entry, const pe_factory_record* record)
{
    // Clears what the record does not supply, including the line number, which is 0 for entries
    // not read from a file.
    std::memset(entry, 0, sizeof *entry);
    entry->row = *record;
    pe_str_copy_n(entry->name, record->name, PE_NAME_LEN);
}

// Shared body of add and replace. Add never looks for an existing entry; replace overwrites the
// match, or inserts when there is none. An unknown kind or record kind returns 0 without storing.
int store(pe_database* db, int kind, int record_kind, const pe_factory_record* record, bool replace, pe_err* err)
{
    if (writable(db, err) != 0)
        return -1;
    if (record == nullptr)
        return fail(db, 501, err);
    pe_objedit_node* node = node_of(db, kind);
    const int index = pe_objedit_table_index(record_kind);
    if (node == nullptr || index < 0)
        return 0;
    pe_objedit_table* table = &node->tables[index];
    if (!ensure_entries(table))
        return fail(db, 501, err);
    auto* entry = static_cast<pe_dump_entry*>(pe_allocate(sizeof(pe_dump_entry)));
    if (entry == nullptr)
        return fail(db, 501, err);
    entry_from_record(entry, record);
    int result = 0;
    pe_dump_entry* existing = nullptr;
    if (replace) {
        // The key has to take the shape the chosen comparison reads. Metadata with object kind 2
        // and code 50 gives { 2, 50 }, while for the other coded tables only key[0], the code, is
        // read.
        int key[2] = { record->code, record->code };
        const void* key_of = key;
        pe_synonym_key synonym {};
        if (index == 3) {
            pe_str_copy_n(synonym.name, record->body.alias, PE_NAME_LEN);
            pe_str_copy_n(synonym.dialect, record->body.dialect, PE_VERSION_LEN);
            key_of = &synonym;
        } else if (index == 0 && kind == PE_TYPE_METADATA) {
            key[0] = record->body.object_kind;
        }
        existing = find_keyed(table, kind, index, key_of);
    }
    // Overwriting in place keeps the sort order, because the match has an equal key. The old line
    // number is carried over.
    if (existing != nullptr) {
        entry->line = existing->line;
        *existing = *entry;
    } else if (pe_item_compare order = pe_objedit_entry_order(kind, index); order != nullptr) {
        // Sorted insertion keeps later binary searches valid. A null order, as for areainfo data,
        // falls through to a plain append.
        result = pe_item_array_insert_sorted(table->entries, entry, entry, order);
    } else {
        result = pe_item_array_append(table->entries, entry);
    }
    // Freed on success and failure alike, so the array has to hold its own copy of the entry.
    pe_deallocate(entry);
    if (result != 0)
        return fail(db, 501, err);
    table->changed = true;
    // A kind that had no file when opened now counts as present.
    db->object_kinds |= kind;
    return 0;
}

int add_record(pe_database* db, int kind, int record_kind, const pe_factory_record* record, pe_err* err)
{
    return store(db, kind, record_kind, record, false, err);
}

int replace_record(pe_database* db, int kind, int record_kind, const pe_factory_record* record, pe_err* err)
{
    return store(db, kind, record_kind, record, true, err);
}

// The key must have the form find_keyed expects for the table: an int code, a kind and code pair,
// or a pe_synonym_key. A null key or no match reports 501, but a kind that was not loaded returns
// 0.
int remove_record(pe_database* db, int kind, int record_kind, const void* key, pe_err* err)
{
    if (writable(db, err) != 0)
        return -1;
    pe_objedit_table* table = table_of(db, kind, record_kind);
    if (table == nullptr)
        return 0;
    pe_dump_entry* entry = key != nullptr ? find_keyed(table, kind, pe_objedit_table_index(record_kind), key) : nullptr;
    if (entry == nullptr || pe_item_array_remove(table->entries, entry) != 0)
        return fail(db, 501, err);
    table->changed = true;
    return 0;
}

int count(const pe_database* db, int kind, int record_kind)
{
    const pe_objedit_table* table = table_of(db, kind, record_kind);
    return table != nullptr ? pe_item_array_count(table->entries) : 0;
}

// Builds the caller's record from an entry. Names, authority and status are set only for objects;
// changes, deprecations and synonyms carry just code, body and database id.
void fill(const pe_database* db, const pe_dump_entry* entry, int record_kind, pe_factory_record* record)
{
    pe_factory_record_clear(record);
    record->code = entry->row.code;
    record->body = entry->row.body;
    record->database_id = db->id;
    if (record_kind != PE_RECORD_OBJECT)
        return;
    pe_str_copy_n(record->name, entry->name, PE_NAME_LEN);
    pe_wstr_copy_n(record->display_name, entry->row.display_name, PE_NAME_LEN);
    pe_str_copy_n(record->authority_name, "CUSTOM", PE_NAME_LEN);
    record->status = PE_STATUS_USER;
}

// The index is a position in the table's current order, so adding or removing an entry can shift
// what it refers to.
int read(const pe_database* db, int kind, int record_kind, int index, pe_factory_record* record)
{
    const pe_objedit_table* table = table_of(db, kind, record_kind);
    const auto* entry
        = table != nullptr ? static_cast<const pe_dump_entry*>(pe_item_array_at(table->entries, index)) : nullptr;
    if (entry == nullptr || record == nullptr)
        return -1;
    fill(db, entry, record_kind, record);
    return 0;
}

// Chooses a comparison from the record kind and the key form, then looks up one entry.
// Combinations that are not listed leave compare null and return -1, the same answer as no match.
int search(const pe_database* db, int kind, int record_kind, const void* key, int key_form, pe_factory_record* record)
{
    const pe_objedit_table* table = table_of(db, kind, record_kind);
    if (table == nullptr || key == nullptr || record == nullptr)
        return -1;
    pe_item_compare compare = nullptr;
    bool binary = true;
    // Names, new codes and canonical names are not what the tables are sorted by, so those forms
    // switch to a linear scan.
    switch (record_kind) {
    case PE_RECORD_OBJECT:
        // Areainfo data is unsorted and gets no search by code here.
        if (key_form == PE_KEY_CODE)
            compare = kind == PE_TYPE_AREAINFO ? nullptr : by_code;
        else if (key_form == PE_KEY_NAME)
            compare = by_name, binary = false;
        else if (key_form == PE_KEY_KIND_CODE && kind == PE_TYPE_METADATA)
            compare = by_kind_code;
        break;
    case PE_RECORD_CHANGE:
        if (key_form == PE_KEY_OLD_CODE)
            compare = by_code;
        else if (key_form == PE_KEY_NEW_CODE)
            compare = by_new_code, binary = false;
        break;
    case PE_RECORD_DEPRECATION:
        if (key_form == PE_KEY_CODE)
            compare = by_code;
        break;
    case PE_RECORD_SYNONYM:
        if (key_form == PE_KEY_ALIAS)
            compare = by_alias;
        else if (key_form == PE_KEY_CANONICAL)
            compare = by_canonical, binary = false;
        break;
    default:
        break;
    }
    if (compare == nullptr)
        return -1;
    const auto* entry = static_cast<const pe_dump_entry*>(pe_item_array_find(table->entries, key, binary, compare));
    if (entry == nullptr)
        return -1;
    fill(db, entry, record_kind, record);
    return 0;
}

// The entries are positional and must stay in the member order of pe_database_ops.
constexpr pe_database_ops operations = { open, close, object_kinds, create_table, clear_table, notify, add_record,
    replace_record, remove_record, count, read, search };

} // namespace

const pe_database_ops* pe_objedit_driver()
{
    // One constant table serves all databases of this driver; what differs between them sits in
    // driver_state.
    return &operations;
}

int pe_objedit_database_open(int kinds)
{
    static char folder[256];
    static std::once_flag read_once;
    // Threads arriving together wait for a single reading, and later changes to the variable have
    // no effect.
    std::call_once(read_once, [] {
        const char* value = std::getenv("PEOBJEDITHOME");
        pe_str_copy_n(folder, value != nullptr ? value : "", sizeof folder);
    });
    // Unset and empty look alike, as both were stored as an empty text.
    if (folder[0] == '\0')
        return -1;
    pe_database_request request {};
    pe_str_copy_n(request.name, "objedit", sizeof request.name);
    pe_str_copy_n(request.location, folder, sizeof request.location);
    pe_str_copy_n(request.authority_name, "CUSTOM", sizeof request.authority_name);
    request.object_kinds = kinds;
    request.record_kinds = 0;
    request.status = PE_STATUS_USER;
    return pe_database_open(&request);
}
