/*
 * Keeps the process-wide linked list of open databases and answers record searches by walking it
 * from the newest to the oldest. The first search runs a one-time set-up that opens the default
 * databases and those of PEDATABASE. Opening and closing take one recursive mutex, while look-ups
 * start from an atomic head without it. Closing the whole list also arms the set-up again, so the
 * next search reopens from the environment.
 */
#include "projection/database/pe_database.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_memory.h"
#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/core/pe_text_split.h"
#include "projection/database/pe_code_ranges.h"
#include "projection/database/pe_database_types.h"
#include "projection/database/pe_synonym_hooks.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>

namespace {

// Languages beyond this number are ignored.
constexpr int max_languages = 16;

// The process-wide state of the databases. The list is only changed under
// the lock; searches walk it from the head, which is published last, so a
// database being added is never seen half made.
struct Databases
{
    // Recursive because code run under it, such as the type openers or a driver's open, may come
    // back to a public function that locks it again.
    std::recursive_mutex lock;
    std::atomic<pe_database*> head { nullptr };
    // Also set by an explicit open, which makes a later set-up skip the default databases and
    // PEDATABASE.
    std::atomic<bool> initialized { false };
    int next_id = 1;
    bool languages_set = false;
    char languages_text[128] = "";
    char languages[max_languages][8] = {};
    int language_count = 0;
    // A fresh once after every pe_database_close_all. A thread may still be
    // leaving the old one, so every flag is kept (and stays reachable) for
    // the life of the process.
    std::deque<std::once_flag> flags { 1 };
    // Points into the deque, whose existing elements stay in place when one is added at the end.
    // It must be declared after flags, which its initializer uses.
    std::atomic<std::once_flag*> once { &flags.front() };
};

// Worker threads may search while the process exits: never destroyed.
Databases& databases()
{
    static Databases& state = *new Databases;
    return state;
}

// Replaces the language list. Blank entries are dropped, and each language is cut to 7 characters
// and its NUL.
void set_languages_locked(Databases& state, const char* text)
{
    state.languages_set = true;
    pe_str_copy_n(state.languages_text, text != nullptr ? text : "", sizeof state.languages_text);
    state.language_count = 0;
    static thread_local pe_text_fields fields;
    const int count = pe_text_split(&fields, state.languages_text, ";");
    for (int i = 0; i < count && state.language_count < max_languages; ++i) {
        const char* language = pe_trim(fields.fields[i]);
        if (*language != '\0')
            pe_str_copy_n(state.languages[state.language_count++], language, 8);
    }
}

void languages_from_environment(Databases& state)
{
    // Languages set by a call win over PEDBLANG. An absent variable still marks the list as set,
    // so the environment is read once until the databases are closed.
    if (!state.languages_set)
        set_languages_locked(state, std::getenv("PEDBLANG"));
}

void free_database(pe_database* db)
{
    // The driver's close comes first because it still needs the structure. The memory itself is
    // released here, not by the driver.
    if (db->ops != nullptr && db->ops->close != nullptr)
        db->ops->close(db);
    pe_deallocate(db);
}

void close_every_database_locked(Databases& state)
{
    // The list is detached before anything is freed, so a walk that starts from now on finds it
    // empty.
    pe_database* db = state.head.exchange(nullptr, std::memory_order_acq_rel);
    while (db != nullptr) {
        // Read before the free, which takes the link away with the node.
        pe_database* next = db->next;
        free_database(db);
        db = next;
    }
}

int open_locked(Databases& state, const pe_database_request* request);

// Returns the number of entries in the text, not of databases opened: "-;x@y" gives 2 even when
// the second fails to open.
int open_list_locked(Databases& state, const char* text, int kinds)
{
    static thread_local pe_text_fields fields;
    const int count = pe_text_split(&fields, text != nullptr ? text : "", ";");
    for (int i = 0; i < count; ++i) {
        const char* field = pe_trim(fields.fields[i]);
        if (*field == '\0')
            continue;
        // Closes what is open so far, earlier entries of this same text included. Later entries
        // start from an empty list.
        if (std::strcmp(field, "-") == 0) {
            close_every_database_locked(state);
            continue;
        }
        pe_database_request request;
        if (pe_database_request_parse(&request, field, kinds) != 0)
            continue;
        // The result is ignored on purpose of the loop: one entry that fails does not stop those
        // after it.
        open_locked(state, &request);
        // An entry without a language is opened as it stands and then once per listed language. As
        // new databases go to the head, "en;fr" is searched as fr, en, then the one without a
        // language.
        if (request.language[0] == '\0') {
            for (int l = 0; l < state.language_count; ++l) {
                pe_str_copy_n(request.language, state.languages[l], sizeof request.language);
                open_locked(state, &request);
            }
        }
    }
    return count < 0 ? 0 : count;
}

void initialize_locked(Databases& state)
{
    // Must precede the openings, which repeat entries for each of these languages.
    languages_from_environment(state);
    const char* list = std::getenv("PEDATABASE");
    if (list == nullptr)
        list = "";
    // The types' openers run before the list is read, so databases newly opened from PEDATABASE
    // lie ahead of them and are searched first.
    if (list[0] != '-')
        for (const pe_database_type* type = pe_database_types(); type->name != nullptr; ++type)
            type->opener(PE_ALL_KINDS);
    if (list[0] != '\0')
        open_list_locked(state, list, PE_ALL_KINDS);
}

bool same_or_empty(const char* a, const char* b)
{
    return pe_name_compare_loose(a, b, -1) == 0;
}

// Returns the id of an open database that already covers the request, else loads, opens and links
// a new one. -1 when there is no driver, no memory or the open fails. The caller holds the lock.
int open_locked(Databases& state, const pe_database_request* request)
{
    state.initialized.store(true, std::memory_order_release);
    languages_from_environment(state);
    for (pe_database* db = state.head.load(std::memory_order_acquire); db != nullptr; db = db->next) {
        if (pe_name_compare_loose(db->name, request->name, -1) != 0)
            continue;
        // Locations are compared exactly, unless the open database has PE_DB_ANY_LOCATION and so
        // stands for each of them.
        if ((db->options & PE_DB_ANY_LOCATION) == 0 && std::strcmp(db->location, request->location) != 0)
            continue;
        if (!same_or_empty(db->language, request->language))
            continue;
        // The open database must offer every requested kind. One with kinds 0x3 serves a request
        // for 0x1 but not 0x5, since 0x3 & 0x5 is 0x1, and a second one is opened.
        if ((db->object_kinds & request->object_kinds) != request->object_kinds
            || (db->record_kinds & request->record_kinds) != request->record_kinds)
            continue;
        return db->id;
    }
    pe_database* db = pe_factory_database_load(request);
    if (db == nullptr)
        return -1;
    // The driver's close is not called after a failed open, so an open that fails has to release
    // its own state first.
    if (db->ops->open(db, nullptr) != 0) {
        pe_deallocate(db);
        return -1;
    }
    // Ids start at 1 and are not reset on closing, so an old id does not come to mean a newer
    // database.
    db->id = state.next_id++;
    db->next = state.head.load(std::memory_order_relaxed);
    state.head.store(db, std::memory_order_release);
    return db->id;
}

void close_all_at_exit()
{
    pe_database_close_all();
    pe_synonym_set_hooks(nullptr, nullptr);
}

// Set while this thread runs the set-up. The databases it opens resolve
// names through the factory as they read (an object-edit line may name its
// datum "PE_D_WGS_1984"), and that search comes back here: on this thread it
// must search the databases opened so far, the built-in tables first, rather
// than wait for the once it is itself running.
thread_local bool setting_up = false;

// Clears the flag on leaving the scope, also by an exception, after which call_once lets the next
// caller try again. A copy would clear it too early, hence none is allowed.
struct Setting_up
{
    Setting_up() { setting_up = true; }
    ~Setting_up() { setting_up = false; }
    Setting_up(const Setting_up&) = delete;
    Setting_up& operator=(const Setting_up&) = delete;
};

} // namespace

void pe_database_init()
{
    if (setting_up)
        return;
    Databases& state = databases();
    // Other threads wait here until the set-up has finished, then return without running it.
    std::call_once(*state.once.load(std::memory_order_acquire), [&state] {
        const Setting_up guard_reentry;
        static std::once_flag exit_registration;
        // This flag is not replaced on closing, so the exit handler is registered once although
        // the set-up can run several times.
        std::call_once(exit_registration, [] { std::atexit(close_all_at_exit); });
        {
            std::lock_guard<std::recursive_mutex> guard(state.lock);
            // False when a database was opened explicitly before the first search. That list is
            // then kept as it is.
            if (!state.initialized.load(std::memory_order_acquire)) {
                state.initialized.store(true, std::memory_order_release);
                initialize_locked(state);
            }
        }
        // Done in each set-up, also when the opening above was skipped.
        pe_install_database_synonym_hooks();
    });
}

bool pe_database_initialized()
{
    // Becomes true at the start of an opening, so it can hold while the set-up still runs, or
    // after an open that failed.
    return databases().initialized.load(std::memory_order_acquire);
}

// Affects later openings only: databases already open keep their language.
void pe_database_set_languages(const char* text)
{
    Databases& state = databases();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    set_languages_locked(state, text);
}

int pe_database_open_list(const char* text, int kinds)
{
    Databases& state = databases();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    return open_list_locked(state, text, kinds);
}

int pe_database_open(const pe_database_request* request)
{
    if (request == nullptr)
        return -1;
    Databases& state = databases();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    return open_locked(state, request);
}

// Builds a database from the request without opening or linking it. The caller owns the result
// until it is linked and must call its open before using it.
pe_database* pe_factory_database_load(const pe_database_request* request)
{
    if (request == nullptr)
        return nullptr;
    const pe_database_ops* ops = pe_database_driver_for(request->name);
    if (ops == nullptr) {
        pe_err_fmt(nullptr, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_DATABASE, 511, "pe_factory_database_load", "%s@%s",
            request->name, request->location);
        return nullptr;
    }
    // Freed with pe_deallocate, like the databases a plug-in driver makes.
    void* memory = pe_allocate(sizeof(pe_database));
    // The braces zero the fields not set below, so driver_state, id and next start as null or 0.
    pe_database* db = memory != nullptr ? new (memory) pe_database {} : nullptr;
    if (db == nullptr) {
        pe_err_fmt(nullptr, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_MEMORY, 1, "pe_factory_database_load", "%s@%s",
            request->name, request->location);
        return nullptr;
    }
    db->ops = ops;
    pe_str_copy_n(db->name, request->name, sizeof db->name);
    pe_str_copy_n(db->location, request->location, sizeof db->location);
    pe_str_copy_n(db->language, request->language, sizeof db->language);
    pe_str_copy_n(db->user_options, request->user_options, sizeof db->user_options);
    pe_str_copy_n(db->authority_name, request->authority_name, sizeof db->authority_name);
    pe_str_copy_n(db->authority_version, request->authority_version, sizeof db->authority_version);
    db->options = request->options;
    db->object_kinds = request->object_kinds;
    db->record_kinds = request->record_kinds;
    db->status = request->status;
    db->enabled = 1;
    db->constants[0] = 10;
    db->constants[1] = 2;
    db->constants[2] = 1;
    db->error_formatter = pe_err_fmt;
    return db;
}

void pe_database_close_all()
{
    Databases& state = databases();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    close_every_database_locked(state);
    state.initialized.store(false, std::memory_order_release);
    // Languages set by a call are forgotten too, and the next opening reads PEDBLANG.
    state.languages_set = false;
    // A std::once_flag cannot be reset, so a new one is added and published last, when the state
    // it guards is ready for another set-up.
    state.flags.emplace_back();
    state.once.store(&state.flags.back(), std::memory_order_release);
}

int pe_database_ids(int* ids, int room)
{
    pe_database_init();
    int count = 0;
    for (pe_database* db = databases().head.load(std::memory_order_acquire); db != nullptr; db = db->next)
        ++count;
    // The list runs newest first, so the array is filled from its end. With ids 3, 2, 1 and room
    // 2, index 2 is skipped, ids[1] becomes 2 and ids[0] becomes 1. The result is still 3, which
    // tells the caller that room was short.
    int index = count;
    for (pe_database* db = databases().head.load(std::memory_order_acquire); db != nullptr; db = db->next)
        if (--index < room && ids != nullptr)
            ids[index] = db->id;
    return count;
}

// Does not start the set-up, so it finds nothing before the first opening. The list keeps
// ownership of the result, which is valid until the databases are closed.
pe_database* pe_database_by_id(int id)
{
    for (pe_database* db = databases().head.load(std::memory_order_acquire); db != nullptr; db = db->next)
        if (db->id == id)
            return db;
    return nullptr;
}

namespace {

// For these kinds a found record is taken as it is, without the custom-code test and the default
// authority name.
bool lists_only(int kind)
{
    constexpr int taken_as_found = PE_TYPE_AREAINFO | PE_TYPE_PROJECTION | PE_TYPE_METHOD | PE_TYPE_HTMETHOD
        | PE_TYPE_PARAMETER | PE_TYPE_VTMETHOD | PE_TYPE_METADATA | PE_TYPE_DESCRIPTION | PE_TYPE_DISPNAME
        | PE_TYPE_DEFSTRING;
    return (kind & taken_as_found) != 0;
}

int code_of_key(const void* key, int key_form)
{
    const int* codes = static_cast<const int*>(key);
    // A PE_KEY_KIND_CODE key is a pair of kind and code. The other coded forms start with the
    // code.
    return key_form == PE_KEY_KIND_CODE ? codes[1] : codes[0];
}

} // namespace

// Takes the first match in list order. A positive id limits the search to that database and makes
// language irrelevant. A result of 0 does not always mean data: a restricting database answers a
// miss with an otherwise empty record of status PE_STATUS_DONOTUSE, so callers must look at the
// status.
int pe_database_find_record(
    int id, const char* language, int kind, int record_kind, const void* key, int key_form, pe_factory_record* record)
{
    if (record == nullptr || key == nullptr)
        return -1;
    pe_database_init();
    pe_factory_record_clear(record);
    for (pe_database* db = databases().head.load(std::memory_order_acquire); db != nullptr; db = db->next) {
        if (db->enabled == 0 || (db->object_kinds & kind) == 0)
            continue;
        if (id > 0 && db->id != id)
            continue;
        if (id <= 0 && language != nullptr && *language != '\0'
            && pe_name_compare_loose(db->language, language, -1) != 0)
            continue;
        // Cleared for each database, so whatever a failed search wrote does not reach the next
        // one.
        pe_factory_record_clear(record);
        bool found = db->ops->search(db, kind, record_kind, key, key_form, record) == 0;
        if (found && !lists_only(kind)) {
            const bool coded_key = key_form == PE_KEY_CODE || key_form == PE_KEY_KIND_CODE
                || key_form == PE_KEY_OLD_CODE || key_form == PE_KEY_NEW_CODE;
            // A name key holds no number, so the code is then taken from the record found.
            const int code = coded_key ? code_of_key(key, key_form) : record->code;
            // A PE_DB_USERONLY database may only supply codes from CUSTOM ranges. Other hits count
            // as misses and go through the same handling below.
            if ((db->options & PE_DB_USERONLY) != 0 && !pe_code_is_custom(code))
                found = false;
            else if (record->authority_name[0] == '\0')
                pe_str_copy_n(record->authority_name, "CUSTOM", sizeof record->authority_name);
        }
        if (!found) {
            // The search ends here, so older databases are not asked for what this one lacks.
            if ((db->options & PE_DB_RESTRICT) != 0) {
                pe_factory_record_clear(record);
                record->status = PE_STATUS_DONOTUSE;
                record->database_id = db->id;
                return 0;
            }
            if (id > 0)
                break;
            continue;
        }
        record->database_id = db->id;
        // The same database is asked whether the object is deprecated. Its answer wins, then the
        // record's own status, then the database's, and PE_STATUS_USER last.
        if (record_kind == PE_RECORD_OBJECT) {
            const int deprecated_kind = key_form == PE_KEY_KIND_CODE ? static_cast<const int*>(key)[0] : kind;
            // A second record keeps the deprecation search from overwriting the object already
            // found.
            pe_factory_record status;
            pe_factory_record_clear(&status);
            const int code = record->code;
            if (db->ops->search(db, deprecated_kind, PE_RECORD_DEPRECATION, &code, PE_KEY_CODE, &status) == 0)
                record->status = status.body.codes[0];
            else if (record->status == 0)
                record->status = db->status != 0 ? db->status : PE_STATUS_USER;
        }
        return 0;
    }
    pe_factory_record_clear(record);
    return -1;
}

// Sums over the enabled databases, or counts just one for a positive id. Negative counts are left
// out of the sum.
int pe_database_count_geogtran(int id)
{
    pe_database_init();
    int total = 0;
    for (pe_database* db = databases().head.load(std::memory_order_acquire); db != nullptr; db = db->next) {
        if (db->enabled == 0 || (db->object_kinds & PE_TYPE_GEOGTRAN) == 0 || (id > 0 && db->id != id))
            continue;
        const int count = db->ops->count(db, PE_TYPE_GEOGTRAN, PE_RECORD_OBJECT);
        if (count > 0)
            total += count;
        // Stops at a restricting database, as the record search does, so older ones are not
        // counted.
        if (id > 0 || (db->options & PE_DB_RESTRICT) != 0)
            break;
    }
    return total;
}

// The index is the database's own, not a position in the summed count, so a real id is required: 0
// matches none, as ids start at 1.
int pe_database_read_geogtran(int id, int index, pe_factory_record* record)
{
    if (record == nullptr)
        return -1;
    pe_database_init();
    pe_database* db = pe_database_by_id(id);
    if (db == nullptr || db->enabled == 0 || (db->object_kinds & PE_TYPE_GEOGTRAN) == 0)
        return -1;
    pe_factory_record_clear(record);
    if (db->ops->read(db, PE_TYPE_GEOGTRAN, PE_RECORD_OBJECT, index, record) != 0)
        return -1;
    if (record->status == 0)
        record->status = PE_STATUS_USER;
    record->database_id = db->id;
    return 0;
}

void pe_factory_record_clear(pe_factory_record* record)
{
    // Zero bytes give empty strings and status 0, which the searches above read as "not set". This
    // needs the record to stay plain data without constructors or owned members.
    if (record != nullptr)
        std::memset(static_cast<void*>(record), 0, sizeof *record);
}
