/*
 * Creates, reads, copies, compares, writes and frees pe_htmethod records, which hold a name, a
 * forward and an inverse hook, a code and optional authority and display-name parts. The string
 * reader hands over to the WKT reader, and that one to pe_htmethod_from_tokens. Reading tokens and
 * looking up a code or name all end in pe_htmethod_new_htmethlist, which fills a record from a
 * list entry. A record owns its authority and dispname, and pe_htmethod_free releases them with
 * it.
 */
#include "projection/core/pe_htmethod.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_kind_ops.h"
#include "projection/core/pe_lists.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_reader_extras.h"
#include "projection/core/pe_reader_support.h"
#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_copy.h"
#include "projection/core/pe_text_writer.h"

namespace {

constexpr const char* extended_constructor = "pe_htmethod_new_errext";
constexpr const char* reader = "pe_htmethod_from_tokens";

pe_htmethod* allocate(const char* name, const char* function, pe_err* err)
{
    auto* htmethod = pe_record_allocate<pe_htmethod>();
    if (htmethod == nullptr)
        pe_report_no_memory(name, function, err);
    return htmethod;
}

} // namespace

// Unless both hooks are given, both come from the list entry of that name, so a single hook passed
// in is ignored. There is no error record to fill, so the report of an unknown name goes only to
// the log.
pe_htmethod* pe_htmethod_new_errext(const char* name, pe_opaque_hook forward, pe_opaque_hook inverse)
{
    name = name != nullptr ? name : "";
    pe_name_check(name, extended_constructor, nullptr);
    if (forward == nullptr || inverse == nullptr) {
        const pe_htmethod_def* entry = pe_htmethlist_entry_by_name(name);
        if (entry == nullptr) {
            pe_err_arg(nullptr, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 340, extended_constructor, 's', name);
            return nullptr;
        }
        return pe_htmethod_new_htmethlist(entry, nullptr);
    }
    pe_htmethod* htmethod = allocate(name, extended_constructor, nullptr);
    if (htmethod == nullptr)
        return nullptr;
    pe_header_init(htmethod, PE_TYPE_HTMETHOD, name);
    // A listed name brings its code and authority along even when the caller supplies the hooks.
    pe_htmethod_set_code_from_list(htmethod);
    htmethod->forward = forward;
    htmethod->inverse = inverse;
    return htmethod;
}

// A null entry gives null without a report, which is why the lookups below report a missing entry
// themselves before calling this.
pe_htmethod* pe_htmethod_new_htmethlist(const pe_htmethod_def* entry, pe_err* err)
{
    pe_err_clear(err);
    if (entry == nullptr)
        return nullptr;
    pe_htmethod* htmethod = allocate(entry->name, "pe_htmethod_new_htmethlist", err);
    if (htmethod == nullptr)
        return nullptr;
    pe_header_init(htmethod, PE_TYPE_HTMETHOD, entry->name);
    pe_htmethod_set_code(htmethod, entry->code, entry->authority, entry->version);
    htmethod->forward = entry->forward;
    htmethod->inverse = entry->inverse;
    return htmethod;
}

pe_htmethod* pe_htmethod_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_htmethod>(
        text, { "htmethod" }, pe_htmethod_from_tokens, "pe_htmethod_from_wkt_errext", err);
}

pe_htmethod* pe_htmethod_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_htmethod>(
        text, PE_TYPE_HTMETHOD, pe_htmethod_from_wkt_errext, "pe_htmethod_from_string_errext", err);
}

// Reads the keyword, a name and optional parts into a record. The hooks and code come from the
// list, so a name that is not listed there, after synonyms are resolved, fails.
pe_htmethod* pe_htmethod_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 2, { "htmethod" }, "htmethod", reader, err, end))
        return nullptr;
    const int level = tokens->tokens[start].level + 1;
    const char* name = tokens->tokens[start + 1].text;
    // The name must be a plain value exactly one level below the keyword; a nested keyword in its
    // place is an error.
    if (tokens->tokens[start + 1].level != level || pe_token_is_keyword(tokens, start + 1)) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 465, reader);
        return nullptr;
    }
    // Holds the authority and display name met after the name until a record exists to take them.
    pe_reader_extras extras;
    const bool scanned = pe_reader_scan(tokens, start + 2, end,
        [&](const char*, int index, int* after) { return extras.take(tokens, index, after, reader, name, err); });
    pe_htmethod* htmethod = nullptr;
    char alias[PE_NAME_LEN] = "";
    // The lookup by name clears err, so it runs only after a successful scan; otherwise it would
    // wipe out the report of why the scan failed.
    if (scanned) {
        char out[PE_NAME_LEN];
        htmethod = pe_htmethlist_htmethod_from_name(
            pe_synonym_to_canonical(PE_TYPE_HTMETHOD, name, nullptr, out, alias), err);
    }
    // Reached by a failed scan as well as a failed lookup. No record has taken the collected parts
    // yet, so they are released here.
    if (htmethod == nullptr) {
        extras.release();
        return nullptr;
    }
    pe_str_copy_n(htmethod->alias_name, alias, PE_NAME_LEN);
    htmethod->status = PE_STATUS_STRING;
    // Ownership passes to the record at this point, so extras is not released on success.
    htmethod->authority = extras.authority;
    htmethod->dispname = extras.dispname;
    return htmethod;
}

// Builds the copy through the constructor, then carries over the header. The authority and display
// name are cloned, not shared, so each record can be freed on its own.
pe_htmethod* pe_htmethod_clone(const pe_htmethod* htmethod)
{
    if (!pe_object_is(htmethod, PE_TYPE_HTMETHOD))
        return nullptr;
    pe_htmethod* copy = pe_htmethod_new_errext(htmethod->name, htmethod->forward, htmethod->inverse);
    if (copy == nullptr)
        return nullptr;
    pe_header_copy(copy, htmethod);
    copy->authority = pe_authority_clone(htmethod->authority);
    copy->dispname = pe_dispname_clone(htmethod->dispname);
    return copy;
}

void pe_htmethod_free(pe_htmethod* htmethod)
{
    if (!pe_object_is(htmethod, PE_TYPE_HTMETHOD))
        return;
    // The parts go first, because the pointers to them are lost with the record.
    pe_authority_free(htmethod->authority);
    pe_dispname_free(htmethod->dispname);
    pe_record_release(htmethod);
}

// Two methods are equal when they have the same hooks and their names match loosely. Code,
// authority, alias and display name do not count, so a record read from text can equal one made
// from a code.
int pe_htmethod_equal(const pe_htmethod* a, const pe_htmethod* b)
{
    if (!pe_object_is(a, PE_TYPE_HTMETHOD) || !pe_object_is(b, PE_TYPE_HTMETHOD) || a->forward != b->forward
        || a->inverse != b->inverse)
        return 0;
    return pe_name_compare_loose(a->name, b->name, -1) == 0 ? 1 : 0;
}

// The XML option chooses the writer. A negative size becomes PE_BUFFER_MAX for XML, while the WKT
// writer receives it as given.
int pe_htmethod_to_string(const pe_htmethod* htmethod, const char* dialect, int options, int size, char* out)
{
    if ((options & PE_STR_XML) != 0)
        return pe_xml_object_to_str(htmethod, dialect, options, size < 0 ? PE_BUFFER_MAX : size, out);
    return pe_htmethod_to_wkt(htmethod, dialect, options, size, out);
}

// Gives -1 if the writer cannot start. The optional parts are gathered in output order, display
// name before authority, and pe_writer_compose puts them behind the name.
int pe_htmethod_to_wkt(const pe_htmethod* htmethod, const char* dialect, int options, int size, char* out)
{
    if (!pe_writer_begin(htmethod, PE_TYPE_HTMETHOD, size, out))
        return -1;
    std::vector<std::string> parts;
    const int nested = pe_writer_nested_flags(options);
    if (pe_writer_wants_dispname(options))
        parts.push_back(pe_dispname_write(htmethod->dispname, nested));
    if (pe_writer_wants_authority(options)) {
        auto* mutable_method = const_cast<pe_htmethod*>(htmethod);
        parts.push_back(pe_authority_write(pe_slot_authority(mutable_method, mutable_method->authority), nested));
    }
    return pe_writer_compose(
        "HTMETHOD", pe_writer_name(htmethod, PE_TYPE_HTMETHOD, dialect, options), parts, options, size, out);
}

// Sets the code together with its authority name and version, so that they always describe the
// same source. Null texts are stored as empty ones, and the database id goes back to 0.
void pe_htmethod_set_code(pe_htmethod* htmethod, int code, const char* authority_name, const char* authority_version)
{
    if (!pe_object_is(htmethod, PE_TYPE_HTMETHOD))
        return;
    htmethod->code = code;
    htmethod->database_id = 0;
    pe_str_copy_n(htmethod->authority_name, authority_name != nullptr ? authority_name : "", PE_NAME_LEN);
    pe_str_copy_n(htmethod->authority_version, authority_version != nullptr ? authority_version : "", PE_VERSION_LEN);
}

// A name missing from the list leaves the present code and authority untouched and reports
// nothing.
void pe_htmethod_set_code_from_list(pe_htmethod* htmethod)
{
    if (!pe_object_is(htmethod, PE_TYPE_HTMETHOD))
        return;
    if (const pe_htmethod_def* entry = pe_htmethlist_entry_by_name(htmethod->name))
        pe_htmethod_set_code(htmethod, entry->code, entry->authority, entry->version);
}

// An unknown code is reported with its number and gives null. The status is set after construction
// to record that the method came from a code and not from text.
pe_htmethod* pe_htmethlist_htmethod_from_code(int code, pe_err* err)
{
    pe_err_clear(err);
    const pe_htmethod_def* entry = pe_htmethlist_entry_by_code(code);
    if (entry == nullptr) {
        pe_err_arg(
            err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, 216, "pe_htmethlist_htmethod_from_code", 'd', code);
        return nullptr;
    }
    pe_htmethod* htmethod = pe_htmethod_new_htmethlist(entry, err);
    if (htmethod != nullptr)
        htmethod->status = PE_STATUS_CODE;
    return htmethod;
}

// The counterpart by name, which pe_htmethod_from_tokens also uses. It clears err on entry, and a
// null name that finds no entry is reported as empty text.
pe_htmethod* pe_htmethlist_htmethod_from_name(const char* name, pe_err* err)
{
    pe_err_clear(err);
    const pe_htmethod_def* entry = pe_htmethlist_entry_by_name(name);
    if (entry == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 306, "pe_htmethlist_htmethod_from_name", 's',
            name != nullptr ? name : "");
        return nullptr;
    }
    pe_htmethod* htmethod = pe_htmethod_new_htmethlist(entry, err);
    if (htmethod != nullptr)
        htmethod->status = PE_STATUS_STRING;
    return htmethod;
}
