#pragma once

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/lists/pe_method_hooks.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_reader_build.h"
#include "projection/objects/pe_reader_extras.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

struct pe_parameter;

// The three method kinds (method, htmethod, vtmethod) are named handles on an
// entry of their own list and differ only in the list, the kind bit, the
// keyword, the function names of their messages and which functions they
// carry. Each kind describes itself in a traits struct:
//
//   using Record, Entry;           the object and list entry types
//   kind, keyword, upper_keyword   kind bit, reader keyword, written keyword
//   by_code, by_name               the list's lookups
//   new_from_list                  the kind's list constructor
//   from_name                      the kind's list function by name
//   set_code_from_list             the kind's set-code step
//   reader, list_constructor       function names of the messages
//   unknown_code_error, from_code_function, unknown_name_error,
//   from_name_function              the list functions' reports

// Gives a method a code and its authority texts, clearing its database id.
void pe_method_family_set_code(pe_object* method, int code, const char* authority_name, const char* authority_version);

// The caller constructor's common part: the list object for a name in the
// list when a function is missing (error 340 logged and null when there is
// none); else a fresh record with the list code of its name, which the
// caller fills with its functions (`fresh` then true).
template <class Traits>
typename Traits::Record* pe_method_family_new(const char* name, bool has_functions, const char* function, bool& fresh)
{
    using Record = typename Traits::Record;
    fresh = false;
    name = name != nullptr ? name : "";
    pe_name_check(name, function, nullptr);
    if (!has_functions) {
        const auto* entry = Traits::by_name(name);
        if (entry == nullptr) {
            pe_err_arg(nullptr, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 340, function, 's', name);
            return nullptr;
        }
        return Traits::new_from_list(entry, nullptr);
    }
    auto* record = pe_record_allocate<Record>();
    if (record == nullptr) {
        pe_report_no_memory(name, function, nullptr);
        return nullptr;
    }
    pe_header_init(record, Traits::kind, name);
    Traits::set_code_from_list(record);
    fresh = true;
    return record;
}

// The list constructor: the entry's code, authority texts and name.
template <class Traits>
typename Traits::Record* pe_method_family_new_from_list(const typename Traits::Entry* entry, pe_err* err)
{
    using Record = typename Traits::Record;
    pe_err_clear(err);
    if (entry == nullptr)
        return nullptr;
    auto* record = pe_record_allocate<Record>();
    if (record == nullptr) {
        pe_report_no_memory(entry->name, Traits::list_constructor, err);
        return nullptr;
    }
    pe_header_init(record, Traits::kind, entry->name);
    pe_method_family_set_code(record, entry->code, entry->authority, entry->version);
    return record;
}

// The set-code step of the caller constructor: a name in the list takes
// that entry's code and authority.
template <class Traits>
void pe_method_family_code_from_list(typename Traits::Record* record)
{
    if (!pe_object_is(record, Traits::kind))
        return;
    if (const auto* entry = Traits::by_name(record->name))
        pe_method_family_set_code(record, entry->code, entry->authority, entry->version);
}

// The list functions by code and by name; status CODE or STRING.
template <class Traits>
typename Traits::Record* pe_method_family_from_code(int code, pe_err* err)
{
    pe_err_clear(err);
    const auto* entry = Traits::by_code(code);
    if (entry == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, Traits::unknown_code_error,
            Traits::from_code_function, 'd', code);
        return nullptr;
    }
    auto* record = Traits::new_from_list(entry, err);
    if (record != nullptr)
        record->status = PE_STATUS_CODE;
    return record;
}

template <class Traits>
typename Traits::Record* pe_method_family_from_name(const char* name, pe_err* err)
{
    pe_err_clear(err);
    const auto* entry = Traits::by_name(name);
    if (entry == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, Traits::unknown_name_error,
            Traits::from_name_function, 's', name != nullptr ? name : "");
        return nullptr;
    }
    auto* record = Traits::new_from_list(entry, err);
    if (record != nullptr)
        record->status = PE_STATUS_STRING;
    return record;
}

// The reader: a method in text always names a list entry, by the canonical
// form of its name; the text's spelling becomes the alias name.
template <class Traits>
typename Traits::Record* pe_method_family_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    using Record = typename Traits::Record;
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 2, { Traits::keyword }, Traits::keyword, Traits::reader, err, end))
        return nullptr;
    const char* name = pe_reader_name(tokens, start, Traits::reader, err);
    if (name == nullptr)
        return nullptr;
    pe_reader_extras extras;
    const bool scanned = pe_reader_scan(tokens, start + 2, end, [&](const char*, int index, int* after) {
        return extras.take(tokens, index, after, Traits::reader, name, err);
    });
    return pe_reader_build<Record>(scanned, Traits::kind, name, nullptr, extras,
        [&](const char* canonical) { return Traits::from_name(canonical, err); });
}

// The clone's common tail: header, authority and display name of the source
// on a copy made by the kind's constructor (null stays null).
template <class Record>
Record* pe_method_family_clone_tail(Record* copy, const Record* source)
{
    if (copy == nullptr)
        return nullptr;
    pe_header_copy(copy, source);
    pe_extras_copy(copy, source);
    return copy;
}

template <class Traits>
void pe_method_family_free(typename Traits::Record* record)
{
    if (!pe_object_is(record, Traits::kind))
        return;
    pe_extras_free(record);
    pe_record_release(record);
}

// Both of the kind, the same two functions and loosely equal names (the
// caller may accept further name pairs).
template <class Traits>
bool pe_method_family_same_functions(const typename Traits::Record* a, const typename Traits::Record* b)
{
    return pe_object_is(a, Traits::kind) && pe_object_is(b, Traits::kind) && a->forward == b->forward
        && a->inverse == b->inverse;
}

// KEYWORD["name"] with the display name and authority the options ask for.
template <class Traits>
int pe_method_family_to_wkt(
    const typename Traits::Record* record, const char* dialect, int options, int size, char* out)
{
    return pe_writer_record(record, Traits::kind, Traits::upper_keyword, dialect, options, size, out,
        [](int, std::vector<std::string>&) {});
}

// The object's own function when it has one, else its list entry's.
// The entries keep typed functions; objects carry them opaque.
template <class Traits, pe_opaque_hook Traits::Record::*Own, auto Listed>
pe_opaque_hook pe_method_family_hook(const typename Traits::Record* record)
{
    if (!pe_object_is(record, Traits::kind))
        return nullptr;
    if (record->*Own != nullptr)
        return record->*Own;
    const auto* entry = Traits::by_code(record->code);
    return entry != nullptr ? reinterpret_cast<pe_opaque_hook>(entry->*Listed) : nullptr;
}
