/*
 * Makes, reads, compares and writes display names, records that carry one 16-bit text beside the
 * usual object header. The token reader and the clone both build through pe_dispname_new_errext,
 * which refuses empty text. Reading hands a string to the WKT reader and that to the token reader,
 * where UTF-8 becomes UTF-16. Writing converts back, except that the XML option sends the record
 * to the XML writer instead.
 */
#include "projection/objects/pe_dispname.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_text_writer.h"
#include "projection/objects/pe_xml_format.h"

pe_dispname* pe_dispname_new_errext(const char16_t* text, pe_err* err)
{
    constexpr const char* function = "pe_dispname_new_errext";
    pe_err_clear(err);
    if (text == nullptr || *text == 0) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 346, function);
        return nullptr;
    }
    auto* dispname = pe_record_allocate<pe_dispname>();
    if (dispname == nullptr) {
        pe_report_no_memory("", function, err);
        return nullptr;
    }
    // The header's name stays empty, because the text lives in its own 16-bit field.
    pe_header_init(dispname, PE_TYPE_DISPNAME, "");
    pe_wstr_copy_n(dispname->text, text, PE_NAME_LEN);
    return dispname;
}

pe_dispname* pe_dispname_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 2, { "dispname" }, "dispname", "pe_dispname_from_tokens", err, end))
        return nullptr;
    char16_t text[PE_NAME_LEN];
    // Bytes that are no UTF-8 are dropped and the room cuts a long text:
    // blanks either leaves at an end would not survive being written.
    pe_utf8_to_utf16(text, tokens->tokens[start + 1].text, PE_NAME_LEN);
    // Trimming may leave nothing. A text of blanks alone is then refused by the constructor with
    // code 346, like a missing one.
    pe_wstr_trim(text);
    pe_dispname* dispname = pe_dispname_new_errext(text, err);
    if (dispname != nullptr)
        dispname->status = PE_STATUS_STRING;
    return dispname;
}

pe_dispname* pe_dispname_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt(text, { "dispname" }, pe_dispname_from_tokens, "pe_dispname_from_wkt_errext", err);
}

pe_dispname* pe_dispname_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string(
        text, PE_TYPE_DISPNAME, pe_dispname_from_wkt_errext, "pe_dispname_from_string_errext", err);
}

pe_dispname* pe_dispname_clone(const pe_dispname* dispname)
{
    if (!pe_object_is(dispname, PE_TYPE_DISPNAME))
        return nullptr;
    // No error record is passed, so a failed clone shows only as a null result.
    pe_dispname* copy = pe_dispname_new_errext(dispname->text, nullptr);
    if (copy != nullptr)
        pe_header_copy(copy, dispname);
    return copy;
}

void pe_dispname_free(pe_dispname* dispname)
{
    if (pe_object_is(dispname, PE_TYPE_DISPNAME))
        pe_record_release(dispname);
}

int pe_dispname_equal(const pe_dispname* a, const pe_dispname* b)
{
    // Two nulls are not equal, since both sides must first be display names.
    return pe_object_is(a, PE_TYPE_DISPNAME) && pe_object_is(b, PE_TYPE_DISPNAME)
            && pe_wname_compare_loose(a->text, b->text, -1) == 0
        ? 1
        : 0;
}

int pe_dispname_to_wkt(const pe_dispname* dispname, int options, int size, char* out)
{
    if (!pe_writer_begin(dispname, PE_TYPE_DISPNAME, size, out))
        return -1;
    // Room for 80 units of at most 3 UTF-8 bytes each, plus the terminator: 80 * 3 + 1 = 241. A
    // surrogate pair needs 4 bytes for two units, so it stays within that.
    char text[241];
    pe_utf16_to_utf8(text, dispname->text, sizeof text);
    return pe_writer_compose("DISPNAME", text, {}, options, size, out);
}

int pe_dispname_to_string(const pe_dispname* dispname, const char* dialect, int options, int size, char* out)
{
    // Only the XML path replaces a negative size with PE_BUFFER_MAX. The WKT path gets the size as
    // given.
    if ((options & PE_STR_XML) != 0)
        return pe_xml_object_to_str(dispname, dialect, options, size < 0 ? PE_BUFFER_MAX : size, out);
    return pe_dispname_to_wkt(dispname, options, size, out);
}

std::string pe_dispname_write(const pe_dispname* dispname, int options)
{
    if (dispname == nullptr)
        return {};
    char text[PE_BUFFER_MAX];
    // A failed write gives an empty string, so no partial text reaches the enclosing object.
    return pe_dispname_to_string(dispname, nullptr, options, sizeof text, text) == 0 ? text : "";
}

char16_t* pe_dispname_text(const pe_dispname* dispname, char16_t* out)
{
    if (out == nullptr)
        return nullptr;
    pe_wstr_copy_n(out, pe_object_is(dispname, PE_TYPE_DISPNAME) ? dispname->text : u"", PE_NAME_LEN);
    return out;
}
