/*
 * Answers the operations of a database by forwarding them to functions obtained from a plug-in
 * library, or from per-kind tables of records when it keeps them. Opening hangs a Plugin_state on
 * db->driver_state, and the other operations reach library, lock and cache through it; free_state
 * takes it down on close and after a failed open. The library works on a private copy of the
 * database, so changed options and kind masks are carried back explicitly. Counts, reads, searches
 * and writes take the state's lock before using cache or library; opening and closing do not.
 */
#include "projection/database/pe_plugin_driver.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_memory.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_database_plugin.h"
#include "projection/database/pe_driver_library.h"
#include "projection/database/pe_item_array.h"
#include "projection/database/pe_lock_guard.h"

#include <cstring>

namespace {

constexpr int cache_growth = 128;
// The position here is the index into a node's counts and tables, and order_of relies on objects
// being 0 and synonyms 3, so the order must not change alone.
constexpr int record_kinds[4] = { PE_RECORD_OBJECT, PE_RECORD_CHANGE, PE_RECORD_DEPRECATION, PE_RECORD_SYNONYM };
// Each value is tested as a bit of the object_kinds mask. A kind not listed gets no node, so its
// calls go to the library while that is open and find nothing once it is unloaded.
constexpr int cached_kinds[] = { PE_TYPE_GEOGCS, PE_TYPE_PROJCS, PE_TYPE_VERTCS, PE_TYPE_GEOXYZCS, PE_TYPE_HVCOORDSYS,
    PE_TYPE_DATUM, PE_TYPE_VDATUM, PE_TYPE_GEOGTRAN, PE_TYPE_VERTTRAN, PE_TYPE_ANGUNIT, PE_TYPE_LINUNIT, PE_TYPE_PRIMEM,
    PE_TYPE_SPHEROID, PE_TYPE_DISPNAME, PE_TYPE_METADATA, PE_TYPE_DESCRIPTION, PE_TYPE_AREAINFO };

// The records of one kind as the library gave them, whole factory records
// as elements, each table sorted for its searches.
struct Cache_node
{
    int kind;
    // Totals the library reported when the node was made. A table holding fewer records counts as
    // incomplete, which makes reads fill it and lets missed searches go on to the library.
    int counts[4];
    pe_item_array* tables[4];
    Cache_node* next;
};

struct Plugin_state
{
    pe_driver_library* library;
    // Null when the library's open failed or after unload; the operations test it before calling
    // the library.
    const pe_database_ops* ops;
    // Stays null for a fully loaded database, and for one neither lazily cached nor marked
    // thread-protected.
    pe_lock* lock;
    pe_database* copy; // the library's own view of the database
    Cache_node* cache;
};

Plugin_state* plugin_driver_state_of(const pe_database* db)
{
    return db != nullptr ? static_cast<Plugin_state*>(db->driver_state) : nullptr;
}

// Gives -1 for a record kind outside the four, so callers must test the result before indexing
// with it.
int table_index(int record_kind)
{
    for (int i = 0; i < 4; ++i)
        if (record_kinds[i] == record_kind)
            return i;
    return -1;
}

// Returns -1 in every case, so a caller can report and fail in one statement. The location is read
// from db, which must not be null.
int report(const pe_database* db, int code, pe_err* err, const char* argument = nullptr)
{
    if (argument != nullptr)
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_DATABASE, code, db->location, 's', argument);
    else
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_DATABASE, code, db->location);
    return -1;
}

// The database's lock, when it has one, held for one call.
pe_lock* lock_of(const Plugin_state* state)
{
    return state != nullptr ? state->lock : nullptr;
}

const pe_factory_record* record_at(const pe_item_array* table, int index)
{
    return static_cast<const pe_factory_record*>(pe_item_array_at(table, index));
}

int plugin_driver_three_way(int a, int b)
{
    // Comparing instead of subtracting keeps extreme codes right: -2147483648 minus 1 would
    // overflow, while this gives -1.
    return a < b ? -1 : a > b ? 1 : 0;
}

int plugin_driver_by_code(const void* a, const void* b)
{
    return plugin_driver_three_way(
        static_cast<const pe_factory_record*>(a)->code, static_cast<const pe_factory_record*>(b)->code);
}

// Orders by object kind first and code second, so kind 1 code 9 comes before kind 2 code 3.
// key_kind_code must compare in the same order for its binary search to work.
int plugin_driver_by_kind_code(const void* a, const void* b)
{
    const auto* x = static_cast<const pe_factory_record*>(a);
    const auto* y = static_cast<const pe_factory_record*>(b);
    const int kinds = plugin_driver_three_way(x->body.object_kind, y->body.object_kind);
    return kinds != 0 ? kinds : plugin_driver_three_way(x->code, y->code);
}

int by_synonym(const void* a, const void* b)
{
    const auto* x = static_cast<const pe_factory_record*>(a);
    const auto* y = static_cast<const pe_factory_record*>(b);
    const int names = pe_name_compare_loose(x->body.alias, y->body.alias, -1);
    return names != 0 ? names : pe_name_compare_loose(x->body.canonical, y->body.canonical, -1);
}

using Order = int (*)(const void*, const void*);

// Must agree with the comparisons search_cache uses for binary searches: code order for most
// tables, kind and code for metadata objects. Changing one side alone would make present records
// impossible to find.
Order order_of(int kind, int index)
{
    if (index == 3)
        return by_synonym;
    return index == 0 && kind == PE_TYPE_METADATA ? plugin_driver_by_kind_code : plugin_driver_by_code;
}

Cache_node* plugin_driver_node_of(const Plugin_state* state, int kind)
{
    for (Cache_node* node = state != nullptr ? state->cache : nullptr; node != nullptr; node = node->next)
        if (node->kind == kind)
            return node;
    return nullptr;
}

void free_cache(Plugin_state* state)
{
    while (state->cache != nullptr) {
        // Taken before the node is freed, since the link lives inside it.
        Cache_node* next = state->cache->next;
        for (pe_item_array* table : state->cache->tables)
            pe_item_array_free(table);
        pe_deallocate(state->cache);
        state->cache = next;
    }
}

// Reads every record of one table from the library, then sorts them.
bool fill_table(Plugin_state* state, Cache_node* node, int index)
{
    pe_item_array* table = node->tables[index];
    // Nothing is left to read when the table is complete, and nothing can be read once the library
    // is unloaded; both count as success.
    if (state->ops == nullptr || pe_item_array_count(table) >= node->counts[index])
        return true;
    auto* record = static_cast<pe_factory_record*>(pe_allocate(sizeof(pe_factory_record)));
    if (record == nullptr)
        return false;
    // Records put in by earlier lazy searches are dropped and the table is read again from index
    // 0, so none appears twice: with 3 of 10 held, all 10 are read. Element pointers taken before
    // this call must not be used after it.
    table->count = 0;
    bool filled = true;
    for (int i = 0; i < node->counts[index] && filled; ++i) {
        pe_factory_record_clear(record);
        // A read the library refuses ends the loop but leaves the result true; only a failed
        // append makes it false.
        if (state->ops->read(state->copy, node->kind, record_kinds[index], i, record) != 0)
            break;
        filled = pe_item_array_append(table, record) == 0;
    }
    pe_deallocate(record);
    // Runs even when the loop ended early, because binary searches need whatever was read to be in
    // order.
    pe_item_array_sort(table, order_of(node->kind, index));
    return filled;
}

// Makes a node for each listed kind the database offers. Without fill the tables start empty and
// only the counts are fetched. On failure it frees nothing: the nodes are already linked into the
// state, and the caller's free_state releases them.
bool create_cache(Plugin_state* state, bool fill)
{
    for (const int kind : cached_kinds) {
        if ((state->copy->object_kinds & kind) == 0)
            continue;
        auto* node = static_cast<Cache_node*>(pe_allocate(sizeof(Cache_node)));
        if (node == nullptr)
            return false;
        // Clears the table pointers before the node is linked, so a failure halfway leaves nulls
        // and not stray addresses for free_cache.
        std::memset(node, 0, sizeof *node);
        node->kind = kind;
        node->next = state->cache;
        state->cache = node;
        for (int i = 0; i < 4; ++i) {
            node->counts[i] = state->ops->count(state->copy, kind, record_kinds[i]);
            node->tables[i] = pe_item_array_create(static_cast<int>(sizeof(pe_factory_record)), 0, cache_growth);
            if (node->tables[i] == nullptr || (fill && !fill_table(state, node, i)))
                return false;
        }
    }
    return true;
}

// The library closed and released; the lock goes with it.
void unload(const pe_database* db, Plugin_state* state)
{
    // The close function lives in the library's code, so it has to run before the library is
    // released. Clearing ops afterwards limits later calls to the cache.
    if (state->ops != nullptr)
        state->ops->close(state->copy);
    state->ops = nullptr;
    pe_driver_library_close(state->library, (db->options & PE_DB_NOUNLOAD) == 0);
    state->library = nullptr;
    // No thread may be inside an operation here, as the lock it holds would be freed under it.
    pe_lock_free(state->lock);
    state->lock = nullptr;
}

// The copy is freed after unload, which still hands it to the library's close function. Clearing
// driver_state last makes a second call return at once.
void free_state(pe_database* db)
{
    Plugin_state* state = plugin_driver_state_of(db);
    if (state == nullptr)
        return;
    unload(db, state);
    free_cache(state);
    pe_deallocate(state->copy);
    pe_deallocate(state);
    db->driver_state = nullptr;
}

// Ends either with 0 and driver_state set, or with -1 and everything acquired so far released.
int plugin_driver_open(pe_database* db, pe_err* err)
{
    pe_err_clear(err);
    if (db == nullptr)
        return -1;
    if (db->name[0] == '\0')
        return report(db, 503, err);
    auto* state = static_cast<Plugin_state*>(pe_allocate(sizeof(Plugin_state)));
    auto* copy = static_cast<pe_database*>(pe_allocate(sizeof(pe_database)));
    if (state == nullptr || copy == nullptr) {
        pe_deallocate(state);
        pe_deallocate(copy);
        return report(db, 1, err);
    }
    // Zeroed fields let free_state run after a failure at any later step, whichever of the
    // library, ops, lock and cache exist by then.
    std::memset(state, 0, sizeof *state);
    *copy = *db;
    // The library gets the copy without this driver's state and without the link to the next
    // database, so it can use neither by mistake.
    copy->driver_state = nullptr;
    copy->next = nullptr;
    state->copy = copy;
    db->driver_state = state;

    // A name with a folder names one file: it is not tried again with the
    // prefix.
    state->library = pe_driver_library_open(db->name);
    if (state->library == nullptr && !pe_driver_library_name_has_folder(db->name)) {
        // The prefix takes 6 characters and the terminator 1, so a name of up to 257 characters
        // fits the 264 bytes uncut.
        char prefixed[256 + 8];
        std::snprintf(prefixed, sizeof prefixed, "pe_db_%s", db->name);
        state->library = pe_driver_library_open(prefixed);
    }
    // 0 means success and a positive value is an error code to report below. -1 marks a failed
    // open by the library, which was given err itself, so nothing is reported over it.
    int failure = 0;
    const char* argument = nullptr;
    if (state->library == nullptr) {
        failure = 510;
        argument = db->name;
    } else if (auto vector = reinterpret_cast<pe_database_vector_function>(
                   pe_driver_library_symbol(state->library, PE_DATABASE_VECTOR_NAME));
               vector == nullptr) {
        failure = 508;
        argument = PE_DATABASE_VECTOR_NAME;
    } else if ((state->ops = vector()) == nullptr) {
        failure = 511;
    } else {
        copy->ops = state->ops;
        if (state->ops->open(copy, err) != 0) {
            // Keeps unload from closing a database that the library never opened.
            state->ops = nullptr;
            failure = -1;
        }
    }
    if (failure == 0) {
        // The library's open may have changed both fields in its copy, and the decisions below
        // must rest on the changed values.
        db->options = copy->options;
        db->object_kinds = copy->object_kinds;
        // Writes go straight to the library and never update the cache, so caching is turned off
        // for a writable database; otherwise reads would return old records. This must come before
        // load_all is worked out.
        if ((db->options & PE_DB_WRITABLE) != 0) {
            db->options &= ~(PE_DB_LOADDATA | PE_DB_LOADLAZY);
            db->options |= PE_DB_THREAD_PROTECTED;
        }
        const bool load_all = (db->options & PE_DB_LOADDATA) != 0;
        if (load_all || (db->options & PE_DB_LOADLAZY) != 0) {
            // The tables have to be filled before the unload, since afterwards no record can be
            // fetched any more.
            if (!create_cache(state, load_all))
                failure = 1;
            else if (load_all)
                unload(db, state);
        }
        if (failure == 0) {
            db->options |= PE_DB_LOADED;
            // With the library gone, neither fill_table nor a search changes the tables, so
            // threads can read them together without a lock.
            if (load_all)
                db->options &= ~PE_DB_THREAD_PROTECTED;
            // A lazy cache needs the lock even on a read-only database, because reads and searches
            // add to its tables. After a full load the library pointer is null and no lock is
            // made.
            if ((db->options & (PE_DB_THREAD_PROTECTED | PE_DB_LOADLAZY)) != 0 && state->library != nullptr) {
                state->lock = pe_lock_new();
                if (state->lock == nullptr)
                    failure = 1;
            }
        }
    }
    if (failure != 0) {
        if (failure > 0)
            report(db, failure, err, argument);
        free_state(db);
        return -1;
    }
    return 0;
}

void plugin_driver_close(pe_database* db)
{
    free_state(db);
}

int plugin_driver_object_kinds(const pe_database* db)
{
    return db != nullptr ? db->object_kinds : 0;
}

// The writes: refused on a read-only database, else forwarded under the
// lock; the library's kind mask is copied back after success.
template <class Call>
int forward_write(pe_database* db, pe_err* err, bool copy_kinds, Call call)
{
    pe_err_clear(err);
    Plugin_state* state = plugin_driver_state_of(db);
    if (state == nullptr)
        return -1;
    if ((db->options & PE_DB_WRITABLE) == 0)
        return report(db, 502, err);
    // Held until the return, so it covers both the library call and the copying of the kind mask.
    Pe_lock_guard guard(lock_of(state));
    if (state->ops == nullptr)
        return -1;
    const int result = call(state);
    if (result == 0 && copy_kinds)
        db->object_kinds = state->copy->object_kinds;
    return result;
}

int plugin_driver_create_table(pe_database* db, int kind, int record_kind, pe_err* err)
{
    return forward_write(db, err, true,
        [&](Plugin_state* state) { return state->ops->create_table(state->copy, kind, record_kind, err); });
}

int plugin_driver_clear_table(pe_database* db, int kind, int record_kind, pe_err* err)
{
    return forward_write(db, err, true,
        [&](Plugin_state* state) { return state->ops->clear_table(state->copy, kind, record_kind, err); });
}

int plugin_driver_notify(pe_database* db, int kind, int record_kind, pe_err* err)
{
    return forward_write(
        db, err, true, [&](Plugin_state* state) { return state->ops->notify(state->copy, kind, record_kind, err); });
}

int plugin_driver_add_record(pe_database* db, int kind, int record_kind, const pe_factory_record* record, pe_err* err)
{
    return forward_write(db, err, true,
        [&](Plugin_state* state) { return state->ops->add_record(state->copy, kind, record_kind, record, err); });
}

int plugin_driver_replace_record(
    pe_database* db, int kind, int record_kind, const pe_factory_record* record, pe_err* err)
{
    return forward_write(db, err, true,
        [&](Plugin_state* state) { return state->ops->replace_record(state->copy, kind, record_kind, record, err); });
}

int plugin_driver_remove_record(pe_database* db, int kind, int record_kind, const void* key, pe_err* err)
{
    // The one write that does not copy the kind mask back.
    return forward_write(db, err, false,
        [&](Plugin_state* state) { return state->ops->remove_record(state->copy, kind, record_kind, key, err); });
}

int plugin_driver_count(const pe_database* db, int kind, int record_kind)
{
    Plugin_state* state = plugin_driver_state_of(db);
    const int index = table_index(record_kind);
    if (state == nullptr)
        return 0;
    Pe_lock_guard guard(lock_of(state));
    // The cached count is the total from opening, not the number of records held, so a lazy table
    // with 3 of 10 records still answers 10. A record kind outside the four goes to the library.
    if (const Cache_node* node = plugin_driver_node_of(state, kind); node != nullptr && index >= 0)
        return node->counts[index];
    return state->ops != nullptr ? state->ops->count(state->copy, kind, record_kind) : 0;
}

// Changes only the caller's record; the cached element stays as the library gave it.
void expand(const pe_factory_record* element, pe_factory_record* record, int id)
{
    *record = *element;
    record->database_id = id;
    record->previous_code = 0;
}

// On a cached kind the index is a position in the sorted table, otherwise it is the library's own
// numbering.
int plugin_driver_read(const pe_database* db, int kind, int record_kind, int index, pe_factory_record* record)
{
    Plugin_state* state = plugin_driver_state_of(db);
    const int table = table_index(record_kind);
    if (state == nullptr || record == nullptr)
        return -1;
    Pe_lock_guard guard(lock_of(state));
    if (Cache_node* node = plugin_driver_node_of(state, kind); node != nullptr && table >= 0) {
        // Positions mean nothing in a table that holds only what searches happened to find, so the
        // first read by index loads all of it.
        if (pe_item_array_count(node->tables[table]) < node->counts[table])
            fill_table(state, node, table);
        const pe_factory_record* element = record_at(node->tables[table], index);
        if (element == nullptr)
            return -1;
        expand(element, record, db->id);
        return 0;
    }
    return state->ops != nullptr ? state->ops->read(state->copy, kind, record_kind, index, record) : -1;
}

// Key comparisons of the cache searches, the key first.
int key_code(const void* key, const void* element)
{
    return plugin_driver_three_way(*static_cast<const int*>(key), static_cast<const pe_factory_record*>(element)->code);
}

// The key is two ints, the object kind followed by the code.
int key_kind_code(const void* key, const void* element)
{
    const int* pair = static_cast<const int*>(key);
    const auto* record = static_cast<const pe_factory_record*>(element);
    const int kinds = plugin_driver_three_way(pair[0], record->body.object_kind);
    return kinds != 0 ? kinds : plugin_driver_three_way(pair[1], record->code);
}

int key_name(const void* key, const void* element)
{
    return pe_name_compare_loose(
        static_cast<const char*>(key), static_cast<const pe_factory_record*>(element)->name, -1);
}

// Tells only equal from different, with no order, so it fits a scan from element to element and
// not a binary search.
int key_new_code(const void* key, const void* element)
{
    return *static_cast<const int*>(key) == static_cast<const pe_factory_record*>(element)->body.codes[0] ? 0 : 1;
}

int key_alias(const void* key, const void* element)
{
    const auto* synonym = static_cast<const pe_synonym_key*>(key);
    const auto* record = static_cast<const pe_factory_record*>(element);
    return pe_name_compare_loose(synonym->name, record->body.alias, -1) == 0 ? 0 : 1;
}

int key_canonical(const void* key, const void* element)
{
    const auto* synonym = static_cast<const pe_synonym_key*>(key);
    const auto* record = static_cast<const pe_factory_record*>(element);
    return pe_name_compare_loose(synonym->name, record->body.canonical, -1) == 0 ? 0 : 1;
}

// Null means either no match or a key form this table cannot answer, such as a bare code on
// metadata; the caller treats both as a miss.
const pe_factory_record* search_cache(const pe_item_array* table, int kind, int record_kind, const void* key, int form)
{
    pe_item_compare compare = nullptr;
    // Stays true only where the comparison follows the table's sort order. Names, new codes and
    // synonym texts are scanned for instead.
    bool binary = true;
    if (record_kind == PE_RECORD_OBJECT) {
        if (form == PE_KEY_CODE)
            compare = kind == PE_TYPE_METADATA ? nullptr : key_code;
        else if (form == PE_KEY_NAME)
            compare = key_name, binary = false;
        else if (form == PE_KEY_KIND_CODE)
            compare = kind == PE_TYPE_METADATA ? key_kind_code : nullptr;
    } else if (record_kind == PE_RECORD_CHANGE || record_kind == PE_RECORD_DEPRECATION) {
        if (form == PE_KEY_NEW_CODE)
            compare = key_new_code, binary = false;
        else
            compare = key_code;
    } else if (record_kind == PE_RECORD_SYNONYM) {
        // Every form other than PE_KEY_CANONICAL is taken as a search by alias.
        compare = form == PE_KEY_CANONICAL ? key_canonical : key_alias;
        binary = false;
    }
    if (compare == nullptr)
        return nullptr;
    return static_cast<const pe_factory_record*>(pe_item_array_find(table, key, binary, compare));
}

int plugin_driver_search(
    const pe_database* db, int kind, int record_kind, const void* key, int key_form, pe_factory_record* record)
{
    Plugin_state* state = plugin_driver_state_of(db);
    const int index = table_index(record_kind);
    if (state == nullptr || key == nullptr || record == nullptr)
        return -1;
    Pe_lock_guard guard(lock_of(state));
    Cache_node* node = plugin_driver_node_of(state, kind);
    if (node != nullptr && index >= 0) {
        const pe_item_array* table = node->tables[index];
        if (const pe_factory_record* hit = search_cache(table, kind, record_kind, key, key_form)) {
            expand(hit, record, db->id);
            return 0;
        }
        // A miss in a complete table is final. With 3 of 10 records held the library is still
        // asked; with 10 of 10 the search ends here.
        if (pe_item_array_count(table) >= node->counts[index])
            return -1;
    }
    if (state->ops == nullptr || state->ops->search(state->copy, kind, record_kind, key, key_form, record) != 0)
        return -1;
    // Put in by the table's own order, so later binary searches stay valid. The result is not
    // checked, because the caller already has the record.
    if (node != nullptr && index >= 0 && (db->options & PE_DB_LOADLAZY) != 0)
        pe_item_array_insert_sorted(node->tables[index], record, record, order_of(kind, index));
    return 0;
}

// Filled by position, so the entries must follow the field order of pe_database_ops.
constexpr pe_database_ops plugin_driver_operations
    = { plugin_driver_open, plugin_driver_close, plugin_driver_object_kinds, plugin_driver_create_table,
          plugin_driver_clear_table, plugin_driver_notify, plugin_driver_add_record, plugin_driver_replace_record,
          plugin_driver_remove_record, plugin_driver_count, plugin_driver_read, plugin_driver_search };

} // namespace

// One constant table serves all plug-in databases, since what differs between them is kept in each
// one's driver_state.
const pe_database_ops* pe_plugin_driver()
{
    return &plugin_driver_operations;
}
