/*
 * Answers database requests from constant tables through a set of function pointers handed out by
 * pe_builtin_driver. Opening adjusts the caller's pe_database, and the operations that would
 * change data all end in the same read-only error. Counting, reading by index and searching by key
 * choose first by record kind (changes, deprecations, synonyms) and then by object kind, leaving
 * most lookups to the search functions. An index for reading starts at 0 and is checked against
 * the size of its table.
 */
#include "projection/database/pe_builtin_driver.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_builtin_search.h"
#include "projection/database/pe_code_ranges.h"
#include "projection/lists/pe_lists.h"

#include <cstring>

namespace {

// Kinds this driver does not serve; open clears their bits, so object_kinds does not report them
// afterwards.
constexpr int kinds_not_held = PE_TYPE_AUTHORITY | PE_TYPE_ADJHCS | PE_TYPE_ARRAY | PE_TYPE_DISPNAME;

// The -1 is the result callers pass straight on, so a refused write both fills err and fails.
int read_only(const pe_database* db, pe_err* err)
{
    pe_err_set(
        err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_DATABASE, 502, db != nullptr ? db->location : "builtin", nullptr);
    return -1;
}

int open(pe_database* db, pe_err* err)
{
    pe_err_clear(err);
    if (db == nullptr)
        return -1;
    // Filled in before the writable test, because read_only puts the location into its error.
    if (db->location[0] == '\0')
        pe_str_copy_n(db->location, "builtin", sizeof db->location);
    // A refusal leaves the kinds and options as the caller set them; only an empty location has
    // been replaced.
    if ((db->options & PE_DB_WRITABLE) != 0)
        return read_only(db, err);
    db->object_kinds &= ~kinds_not_held;
    db->options &= ~PE_DB_LOADDATA;
    db->options |= PE_DB_ANY_LOCATION | PE_DB_LOADED;
    return 0;
}

// Nothing to release, as open acquires nothing and only edits fields of db.
void close(pe_database*) { }

int object_kinds(const pe_database* db)
{
    return db != nullptr ? db->object_kinds : 0;
}

int create_table(pe_database* db, int, int, pe_err* err)
{
    return read_only(db, err);
}

int notify(pe_database* db, int, int, pe_err* err)
{
    return read_only(db, err);
}

int write_record(pe_database* db, int, int, const pe_factory_record*, pe_err* err)
{
    return read_only(db, err);
}

int remove_record(pe_database* db, int, int, const void*, pe_err* err)
{
    return read_only(db, err);
}

// Needs record->code, so it must run after the record is filled. A code in no known range leaves
// the authority name and version as they were, but the status is set either way.
void set_authority(pe_factory_record* record, int kind)
{
    if (const pe_code_range* range = pe_code_range_find(kind, record->code)) {
        pe_str_copy_n(record->authority_name, range->authority_name, sizeof record->authority_name);
        pe_str_copy_n(record->authority_version, range->authority_version, sizeof record->authority_version);
    }
    record->status = PE_STATUS_CODE;
}

// Any record kind other than PE_RECORD_CHANGE selects the deprecations, so callers must test for
// the two pair kinds first. A kind without name tables gives an empty span, which counts as 0 and
// finds nothing.
pe_builtin_span<pe_builtin_pair_row> pairs_of(int kind, int record_kind)
{
    const pe_builtin_name_tables* names = pe_builtin_names_of(kind);
    if (names == nullptr)
        return { nullptr, 0 };
    return record_kind == PE_RECORD_CHANGE ? names->changes : names->deprecations;
}

int count(const pe_database*, int kind, int record_kind)
{
    if (record_kind == PE_RECORD_CHANGE || record_kind == PE_RECORD_DEPRECATION)
        return pairs_of(kind, record_kind).count;
    if (record_kind == PE_RECORD_SYNONYM)
        return pe_builtin_synonym_count(kind);
    switch (kind) {
    case PE_TYPE_METHOD:
        return pe_methlist_count();
    case PE_TYPE_HTMETHOD:
        return pe_htmethlist_count();
    case PE_TYPE_PROJECTION:
        return pe_projlist_count();
    case PE_TYPE_PARAMETER:
        return pe_parmlist_count();
    case PE_TYPE_VTMETHOD:
        return pe_vtmethlist_count();
    case PE_TYPE_AREAINFO:
        return pe_builtin_catalog().count;
    case PE_TYPE_DESCRIPTION:
        return pe_builtin_descriptions().count;
    case PE_TYPE_METADATA:
        return pe_builtin_area_count();
    case PE_TYPE_DEFSTRING:
        return pe_builtin_defstring_count();
    default:
        break;
    }
    if (const pe_builtin_object_table* table = pe_builtin_object_table_of(kind))
        return table->count;
    // A coded kind without a table is an empty one and counts 0, while a kind outside the coded
    // mask is an error, -1.
    return (kind & PE_TYPE_CODED_MASK) != 0 ? 0 : -1;
}

// The folder carries its own trailing slash, because read appends the area name directly behind
// it. Other kinds add no folder.
const char* catalog_folder(int kind)
{
    switch (kind) {
    case PE_TYPE_GEOGCS:
        return "Geographic Coordinate Systems/";
    case PE_TYPE_PROJCS:
        return "Projected Coordinate Systems/";
    case PE_TYPE_VERTCS:
        return "Vertical Coordinate Systems/";
    default:
        return "";
    }
}

// The second number, a replacement code or a status, travels in body.codes[0] for both pair kinds.
void fill_pair(pe_factory_record* record, const pe_builtin_pair_row& row)
{
    record->code = row.first;
    record->body.codes[0] = row.second;
}

// Fails with -1 for a null record, a negative index or one past the end, so a caller can step from
// 0 until it fails or stop at count.
int read(const pe_database*, int kind, int record_kind, int index, pe_factory_record* record)
{
    if (record == nullptr || index < 0)
        return -1;
    if (record_kind == PE_RECORD_CHANGE || record_kind == PE_RECORD_DEPRECATION) {
        const pe_builtin_span<pe_builtin_pair_row> pairs = pairs_of(kind, record_kind);
        if (index >= pairs.count)
            return -1;
        fill_pair(record, pairs.rows[index]);
        return 0;
    }
    if (record_kind == PE_RECORD_SYNONYM)
        return pe_builtin_synonym_at(kind, index, record);
    switch (kind) {
    case PE_TYPE_AREAINFO: {
        const pe_builtin_span<pe_builtin_catalog_row> catalog = pe_builtin_catalog();
        if (index >= catalog.count)
            return -1;
        const pe_builtin_catalog_row& row = catalog.rows[index];
        record->code = row.code;
        record->body.object_kind = row.kind;
        record->status = PE_STATUS_CODE;
        pe_str_copy_n(record->name, pe_builtin_string(row.name), sizeof record->name);
        pe_str_copy_n(record->body.path, catalog_folder(row.kind), sizeof record->body.path);
        // The area goes behind the folder with only the remaining room: "Geographic Coordinate
        // Systems/" takes 30 characters, so the copy starts at offset 30 and its limit is 30 less
        // than the whole path.
        const std::size_t used = std::strlen(record->body.path);
        pe_str_copy_n(
            record->body.path + used, pe_builtin_string(row.area), static_cast<int>(sizeof record->body.path - used));
        return 0;
    }
    case PE_TYPE_DESCRIPTION: {
        const pe_builtin_span<pe_builtin_description_row> rows = pe_builtin_descriptions();
        if (index >= rows.count)
            return -1;
        // The row's kind and code are looked up again, so that reading by index and searching by
        // key fill the record through the same function.
        return pe_builtin_description(rows.rows[index].kind, rows.rows[index].code, record);
    }
    case PE_TYPE_METADATA:
        return pe_builtin_area_record_at(record, index);
    case PE_TYPE_DEFSTRING:
        return pe_builtin_defstring_at(record, index);
    default:
        break;
    }
    const pe_builtin_object_table* table = pe_builtin_object_table_of(kind);
    if (table == nullptr || index >= table->count)
        return -1;
    table->fill(index, record);
    set_authority(record, kind);
    return 0;
}

// What key points to depends on the other arguments: one int for a code, two ints for
// PE_KEY_KIND_CODE, a pe_synonym_key for synonyms, or text for PE_KEY_NAME. A wrong combination is
// not detected and would misread the caller's memory.
int search(const pe_database*, int kind, int record_kind, const void* key, int key_form, pe_factory_record* record)
{
    if (key == nullptr || record == nullptr)
        return -1;
    if (record_kind == PE_RECORD_CHANGE) {
        const int code = *static_cast<const int*>(key);
        const pe_builtin_span<pe_builtin_pair_row> pairs = pairs_of(kind, record_kind);
        // The old code is found by halving and the new one by a scan. When several old codes share
        // a new one, the scan returns the first of those rows.
        const pe_builtin_pair_row* row = key_form == PE_KEY_OLD_CODE ? pe_builtin_pair_by_first(pairs, code)
            : key_form == PE_KEY_NEW_CODE                            ? pe_builtin_pair_by_second(pairs, code)
                                                                     : nullptr;
        if (row == nullptr)
            return -1;
        fill_pair(record, *row);
        return 0;
    }
    if (record_kind == PE_RECORD_DEPRECATION) {
        const pe_builtin_pair_row* row = key_form == PE_KEY_CODE
            ? pe_builtin_pair_by_first(pairs_of(kind, record_kind), *static_cast<const int*>(key))
            : nullptr;
        if (row == nullptr)
            return -1;
        fill_pair(record, *row);
        return 0;
    }
    if (record_kind == PE_RECORD_SYNONYM)
        return pe_builtin_synonym_search(kind, static_cast<const pe_synonym_key*>(key), key_form, record);
    if (record_kind != PE_RECORD_OBJECT)
        return -1;
    // Only a cast so far; the ints are read under PE_KEY_KIND_CODE alone, since with PE_KEY_NAME
    // the key is text.
    const int* pair = static_cast<const int*>(key);
    switch (kind) {
    case PE_TYPE_DESCRIPTION:
        return key_form == PE_KEY_KIND_CODE ? pe_builtin_description(pair[0], pair[1], record) : -1;
    case PE_TYPE_METADATA:
        return key_form == PE_KEY_KIND_CODE ? pe_builtin_area_record(record, pair[0], pair[1]) : -1;
    case PE_TYPE_DEFSTRING:
        if (key_form == PE_KEY_KIND_CODE)
            return pe_builtin_defstring_by_code(record, pair[0], pair[1]);
        return key_form == PE_KEY_NAME ? pe_builtin_defstring_by_text(record, static_cast<const char*>(key)) : -1;
    // Catalog rows can be read by index only.
    case PE_TYPE_AREAINFO:
        return -1;
    default:
        break;
    }
    // For a pair the search gets the address of its second int as a plain code: { PE_TYPE_GEOGCS,
    // 4326 } searches for 4326. The table comes from the kind argument, and pair[0] is not
    // compared with it.
    const void* object_key = key_form == PE_KEY_KIND_CODE ? static_cast<const void*>(pair + 1) : key;
    const int form = key_form == PE_KEY_KIND_CODE ? PE_KEY_CODE : key_form;
    if (pe_builtin_object_search(pe_builtin_object_table_of(kind), kind, object_key, form, record) != 0)
        return -1;
    set_authority(record, kind);
    return 0;
}

// The order must follow the members of pe_database_ops; create_table and write_record each fill
// two neighbouring slots, which works because both slots refuse in the same way.
constexpr pe_database_ops builtin_ops = { open, close, object_kinds, create_table, create_table, notify, write_record,
    write_record, remove_record, count, read, search };

} // namespace

const pe_database_ops* pe_builtin_driver()
{
    return &builtin_ops;
}

// The caller gets the result of pe_database_open unchanged. All record kinds are requested, while
// the object kinds are the caller's and lose those the driver does not hold when it opens.
int pe_builtin_database_open(int kinds)
{
    pe_database_request request {};
    pe_str_copy_n(request.name, "builtin", sizeof request.name);
    pe_str_copy_n(request.location, "builtin", sizeof request.location);
    request.object_kinds = kinds;
    request.record_kinds = PE_RECORD_ALL;
    return pe_database_open(&request);
}
