/*
 * Finds records by code, name or kind-and-code key and builds objects from them. The public
 * finders first ask the databases for a code change or a synonym, then give the resulting key to
 * search_record, which tries the parts of a composite kind in turn and returns the single kind
 * that matched. pe_factory_create_by_type builds an object of that kind, and
 * pe_factory_by_type_errext puts code checks and error reports around it. The last two functions
 * convert between codes and their text names.
 */
#include "projection/database/pe_factory.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_code_ranges.h"
#include "projection/database/pe_database.h"
#include "projection/database/pe_object_from_record.h"
#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_unit.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Kinds are bit flags, and this mask holds those that search_record looks up in the databases. A
// kind outside it, such as PE_TYPE_METHOD or PE_TYPE_PARAMETER, goes to list_search instead.
constexpr int database_kinds = PE_TYPE_GEOGCS | PE_TYPE_PROJCS | PE_TYPE_GEOXYZCS | PE_TYPE_VERTCS | PE_TYPE_HVCOORDSYS
    | PE_TYPE_DATUM | PE_TYPE_VDATUM | PE_TYPE_GEOGTRAN | PE_TYPE_LINUNIT | PE_TYPE_ANGUNIT | PE_TYPE_PRIMEM
    | PE_TYPE_SPHEROID | PE_TYPE_VERTTRAN | PE_TYPE_AREAUNIT;

// The parts of a composite kind in the order they are tried.
int parts_of(int kind, int* parts)
{
    // The caller's array needs room for two kinds. A kind that is not composite comes back as its
    // own only part, so callers can loop without a special case.
    switch (kind) {
    case PE_TYPE_COORDSYS:
        parts[0] = PE_TYPE_GEOGCS;
        parts[1] = PE_TYPE_PROJCS;
        return 2;
    case PE_TYPE_HVDATUM:
        parts[0] = PE_TYPE_DATUM;
        parts[1] = PE_TYPE_VDATUM;
        return 2;
    case PE_TYPE_UNIT:
        parts[0] = PE_TYPE_LINUNIT;
        parts[1] = PE_TYPE_ANGUNIT;
        return 2;
    default:
        parts[0] = kind;
        return 1;
    }
}

// A list entry's identity into the record.
template <class Entry>
bool from_entry(const Entry* entry, pe_factory_record* record)
{
    // The list lookups hand their result straight in, so a null entry simply means not found.
    if (entry == nullptr)
        return false;
    pe_str_copy_n(record->name, entry->name, sizeof record->name);
    record->code = entry->code;
    pe_str_copy_n(record->authority_name, entry->authority, sizeof record->authority_name);
    pe_str_copy_n(record->authority_version, entry->version, sizeof record->authority_version);
    record->status = PE_STATUS_CODE;
    return true;
}

bool list_search(int kind, const void* key, int key_form, pe_factory_record* record)
{
    // Any form other than PE_KEY_NAME is read as a pointer to one int, the code. A kind-and-code
    // pair must therefore be reduced to its code before the call, as search_record does.
    const bool by_code = key_form != PE_KEY_NAME;
    const int code = by_code ? *static_cast<const int*>(key) : 0;
    const char* name = by_code ? nullptr : static_cast<const char*>(key);
    pe_factory_record_clear(record);
    switch (kind) {
    case PE_TYPE_METHOD:
        return from_entry(by_code ? pe_methlist_entry_by_code(code) : pe_methlist_entry_by_name(name), record);
    case PE_TYPE_HTMETHOD:
        return from_entry(by_code ? pe_htmethlist_entry_by_code(code) : pe_htmethlist_entry_by_name(name), record);
    case PE_TYPE_PROJECTION:
        return from_entry(by_code ? pe_projlist_entry_by_code(code) : pe_projlist_entry_by_name(name), record);
    case PE_TYPE_PARAMETER:
        return from_entry(by_code ? pe_parmlist_entry_by_code(code) : pe_parmlist_entry_by_name(name), record);
    case PE_TYPE_VTMETHOD:
        return from_entry(by_code ? pe_vtmethlist_entry_by_code(code) : pe_vtmethlist_entry_by_name(name), record);
    default:
        return false;
    }
}

void add_display_name(int kind, pe_factory_record* record)
{
    // A name that came with the record is kept, and a do-not-use record gets none. When the lookup
    // below finds nothing, the display name stays empty, which is no error.
    if (record->status == PE_STATUS_DONOTUSE || record->display_name[0] != 0)
        return;
    const int key[2] = { kind, record->code };
    pe_factory_record names;
    if (pe_database_find_record(0, nullptr, PE_TYPE_DISPNAME, PE_RECORD_OBJECT, key, PE_KEY_KIND_CODE, &names) == 0)
        pe_wstr_copy_n(record->display_name, names.display_name, PE_NAME_LEN);
}

// The record search with the lists behind it: the single kind found or 0.
int search_record(int id, int kind, const void* key, int key_form, pe_factory_record* record)
{
    int parts[2];
    const int count = parts_of(kind, parts);
    for (int i = 0; i < count; ++i) {
        const int part = parts[i];
        bool found = false;
        if ((part & database_kinds) != 0)
            found = pe_database_find_record(id, nullptr, part, PE_RECORD_OBJECT, key, key_form, record) == 0;
        else
            found = list_search(part, key_form == PE_KEY_KIND_CODE ? static_cast<const int*>(key) + 1 : key,
                key_form == PE_KEY_KIND_CODE ? PE_KEY_CODE : key_form, record);
        // The first part that matches wins: for PE_TYPE_COORDSYS a geographic system hides a
        // projected one with the same code or name. The display name is looked up under the part,
        // not under the composite kind.
        if (found) {
            add_display_name(part, record);
            return part;
        }
    }
    // Clears whatever the failed attempts may have left, so a miss gives the caller a blank
    // record.
    pe_factory_record_clear(record);
    return 0;
}

// The database holding a code change for the code, with the new code; 0
// when there is none.
int follow_change(int kind, int code, int* new_code)
{
    int parts[2];
    // For PE_TYPE_UNIT the angular units are tried before the linear ones, the reverse of
    // parts_of.
    const int count
        = kind == PE_TYPE_UNIT ? (parts[0] = PE_TYPE_ANGUNIT, parts[1] = PE_TYPE_LINUNIT, 2) : parts_of(kind, parts);
    for (int i = 0; i < count; ++i) {
        pe_factory_record change;
        // A change record without a new code counts as no change. Only one step is followed: the
        // new code is not checked here for a further change. new_code is written only on success,
        // so callers must go by the returned id.
        if (pe_database_find_record(0, nullptr, parts[i], PE_RECORD_CHANGE, &code, PE_KEY_OLD_CODE, &change) == 0
            && change.body.codes[0] != 0) {
            *new_code = change.body.codes[0];
            return change.database_id;
        }
    }
    return 0;
}

int invalid_code_message(int kind)
{
    // Maps the requested kind to the message number for an unknown code. Composite kinds have
    // numbers of their own, so the report names what the caller asked for rather than one of its
    // parts.
    switch (kind) {
    case PE_TYPE_GEOGCS:
        return 203;
    case PE_TYPE_PROJCS:
        return 204;
    case PE_TYPE_VERTCS:
        return 205;
    case PE_TYPE_DATUM:
        return 206;
    case PE_TYPE_VDATUM:
        return 207;
    case PE_TYPE_HVDATUM:
        return 208;
    case PE_TYPE_GEOGTRAN:
        return 209;
    case PE_TYPE_UNIT:
        return 210;
    case PE_TYPE_ANGUNIT:
        return 211;
    case PE_TYPE_LINUNIT:
        return 212;
    case PE_TYPE_PRIMEM:
        return 213;
    case PE_TYPE_SPHEROID:
        return 214;
    case PE_TYPE_COORDSYS:
        return 219;
    default:
        return 202;
    }
}

} // namespace

int pe_factory_find_by_code(int kind, int code, pe_factory_record* record)
{
    if (record == nullptr)
        return 0;
    pe_database_init();
    int new_code = 0;
    const int id = follow_change(kind, code, &new_code);
    if (id != 0) {
        // The new code is searched in the database that recorded the change, and a miss there is
        // final: the old code is not tried. On success record->code is not reset to the old code,
        // which goes into previous_code.
        const int found = search_record(id, kind, &new_code, PE_KEY_CODE, record);
        if (found != 0) {
            record->previous_code = code;
            // A do-not-use status must survive, because pe_factory_create_by_type relies on it to
            // refuse the record.
            if (record->status != PE_STATUS_DONOTUSE)
                record->status = PE_STATUS_CODECHANGE;
        }
        return found;
    }
    return search_record(0, kind, &code, PE_KEY_CODE, record);
}

int pe_factory_find_by_name(int kind, const char* name, pe_factory_record* record)
{
    if (record == nullptr || name == nullptr)
        return 0;
    pe_database_init();
    int parts[2];
    const int count = parts_of(kind, parts);
    for (int i = 0; i < count; ++i) {
        pe_synonym_key key {};
        pe_str_copy_n(key.name, name, sizeof key.name);
        pe_str_copy_n(key.dialect, "*", sizeof key.dialect);
        pe_factory_record synonym;
        if (pe_database_find_record(0, nullptr, parts[i], PE_RECORD_SYNONYM, &key, PE_KEY_ALIAS, &synonym) == 0) {
            // The synonym gives the canonical name, which is searched in the synonym's own
            // database and only for the part that had it. If that fails the loop goes on, and in
            // the end the name is searched as it was given.
            const int found = search_record(synonym.database_id, parts[i], synonym.body.canonical, PE_KEY_NAME, record);
            if (found != 0)
                return found;
        }
    }
    return search_record(0, kind, name, PE_KEY_NAME, record);
}

int pe_factory_find_by_key(int kind, const int* key, pe_factory_record* record)
{
    if (record == nullptr || key == nullptr)
        return 0;
    pe_database_init();
    int new_code = 0;
    // key[0] is the kind of the object the code belongs to, while the parameter kind says which
    // sort of record is wanted. The code change is therefore looked up under key[0], and the
    // search runs under kind.
    const int id = follow_change(key[0], key[1], &new_code);
    const int changed[2] = { key[0], new_code };
    const int found = search_record(id, kind, id != 0 ? changed : key, PE_KEY_KIND_CODE, record);
    if (found != 0 && id != 0) {
        record->previous_code = key[1];
        // Unlike pe_factory_find_by_code, the record gets back the code the caller asked with,
        // although its content was found under the new one.
        record->code = key[1];
        if (record->status != PE_STATUS_DONOTUSE)
            record->status = PE_STATUS_CODECHANGE;
    }
    return found;
}

pe_object* pe_factory_create_by_type(int kind, int code, pe_err* err)
{
    pe_factory_record record;
    const int found = pe_factory_find_by_code(kind, code, &record);
    // An unknown code returns null without touching err; pe_factory_by_type_errext relies on this
    // to add its own report.
    if (found == 0)
        return nullptr;
    if ((record.status & PE_STATUS_DONOTUSE) != 0) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_DATABASE, 509, "pe_factory_create_by_type", 'd', code);
        return nullptr;
    }
    // found is the single kind that matched, so a request for PE_TYPE_COORDSYS builds a
    // PE_TYPE_GEOGCS or PE_TYPE_PROJCS object.
    pe_object* object = pe_object_from_record(&record, found, err);
    if (object != nullptr && record.display_name[0] != 0)
        pe_object_set_display_name(object, record.display_name);
    return object;
}

pe_object* pe_factory_by_type_errext(int kind, int code, pe_err* err)
{
    static constexpr const char* function = "pe_factory_by_type_errext";
    // Must come first: the check after the creation takes a code of 0 to mean that this call has
    // reported nothing yet.
    pe_err_clear(err);
    if (kind != 0) {
        if (pe_code_valid_for_type(kind, code) == 0) {
            pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, 201, function, 'd', code);
            return nullptr;
        }
    } else {
        kind = pe_kind_of_code(code);
        if (kind == 0) {
            pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, 225, function, 'd', code);
            return nullptr;
        }
        // True when more than one bit is set, so the code alone fits several kinds and the caller
        // has to name one. For example 6 & 5 is 4 and is refused, while 4 & 3 is 0 and passes.
        if ((kind & (kind - 1)) != 0) {
            pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, 226, function, 'd', code);
            return nullptr;
        }
    }
    pe_object* object = pe_factory_create_by_type(kind, code, err);
    // A code no database holds fails without a report of its own: the caller
    // still learns why.
    if (object == nullptr && (err == nullptr || err->code == 0))
        pe_err_arg(
            err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, invalid_code_message(kind), function, 'd', code);
    return object;
}

pe_geogcs* pe_factory_geogcs(int code)
{
    // The cast holds because a single kind is requested, so no other kind can be found. Errors are
    // not passed on; failure shows only as null.
    return static_cast<pe_geogcs*>(pe_factory_by_type_errext(PE_TYPE_GEOGCS, code, nullptr));
}

pe_metadata* pe_factory_metadata(int kind, int code)
{
    const int key[2] = { kind, code };
    // A record holds a whole definition text: too large for every stack.
    auto record = std::make_unique<pe_factory_record>();
    // A restricted database that lacks the area answers with an empty
    // do-not-use record: no area of use, rather than an empty box.
    if (pe_database_find_record(0, nullptr, PE_TYPE_METADATA, PE_RECORD_OBJECT, key, PE_KEY_KIND_CODE, record.get())
            != 0
        || (record->status & PE_STATUS_DONOTUSE) != 0)
        return nullptr;
    return static_cast<pe_metadata*>(pe_object_from_record(record.get(), PE_TYPE_METADATA, nullptr));
}

pe_unit* pe_factory_angunit_radian()
{
    return static_cast<pe_unit*>(pe_factory_by_type_errext(PE_TYPE_ANGUNIT, 9101, nullptr));
}

pe_unit* pe_factory_linunit_meter()
{
    return static_cast<pe_unit*>(pe_factory_by_type_errext(PE_TYPE_LINUNIT, 9001, nullptr));
}

int pe_factory_code_from_text(const char* text, int* kind)
{
    if (kind != nullptr)
        *kind = 0;
    if (text == nullptr)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '\0')
        return 0;
    // Text that starts with a digit is read as a code, and strtol stops at the first character
    // that is not a digit: "4326 x" gives 4326. The kind is then derived from the code and can
    // combine several bits or be 0. All other text, including a leading minus sign, is looked up
    // as a name.
    if (std::isdigit(static_cast<unsigned char>(*text))) {
        const int code = static_cast<int>(std::strtol(text, nullptr, 10));
        if (code > 0 && kind != nullptr)
            *kind = pe_kind_of_code(code);
        return code;
    }
    pe_factory_record record;
    if (pe_database_find_record(0, nullptr, PE_TYPE_DEFSTRING, PE_RECORD_OBJECT, text, PE_KEY_NAME, &record) != 0)
        return 0;
    // Here the kind comes from the record that holds the name, so it need not be derived from the
    // code.
    if (kind != nullptr)
        *kind = record.body.object_kind;
    return record.code;
}

int pe_factory_code_to_text(int kind, int code, char* buffer)
{
    if (buffer == nullptr)
        return -1;
    const int key[2] = { kind, code };
    pe_factory_record record;
    // The buffer must hold PE_NAME_LEN characters in both outcomes. The result tells them apart: 0
    // for a name, 1 for the plain number. pe_factory_code_from_text reads such a positive number
    // back as a code, but the kind passed here is not part of the text.
    if (pe_database_find_record(0, nullptr, PE_TYPE_DEFSTRING, PE_RECORD_OBJECT, key, PE_KEY_KIND_CODE, &record) == 0) {
        pe_str_copy_n(buffer, record.name, PE_NAME_LEN);
        return 0;
    }
    std::snprintf(buffer, PE_NAME_LEN, "%d", code);
    return 1;
}
