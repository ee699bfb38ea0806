/*
 * Keeps the name, code and registry version under which an object is defined. In text the version
 * may follow the name after a colon; the reader splits the two and the writer joins them again
 * when the options ask for it. A version that is absent or empty is replaced in the constructor by
 * a default chosen from the name. Other kinds embed the result through pe_authority_write, which
 * returns a string instead of filling a caller's buffer.
 */
#include "projection/objects/pe_authority.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_text_writer.h"
#include "projection/objects/pe_xml_format.h"

#include "common/text/c_locale.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The fallback for an authority given without a version. Other names get an empty text, which the
// writer then leaves out.
const char* default_version(const char* name)
{
    if (pe_name_compare_loose(name, "VEXA", -1) == 0)
        return "10.2.1";
    if (pe_name_compare_loose(name, "EPSG", -1) == 0)
        return "8.2.6";
    return "";
}

} // namespace

pe_authority* pe_authority_new_errext(const char* name, int authcode, const char* authver, pe_err* err)
{
    constexpr const char* function = "pe_authority_new_errext";
    pe_err_clear(err);
    // The name is required here, unlike in the array and datum constructors, which take null as an
    // empty name.
    if (name == nullptr || *name == '\0') {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 320, function);
        return nullptr;
    }
    pe_name_check(name, function, err);
    if (authcode <= 0) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 311, function, "%s: %d", name, authcode);
        return nullptr;
    }
    auto* authority = pe_record_allocate<pe_authority>();
    if (authority == nullptr) {
        pe_report_no_memory(name, function, err);
        return nullptr;
    }
    pe_header_init(authority, PE_TYPE_AUTHORITY, name);
    authority->authcode = authcode;
    // Null and empty versions are treated alike: "EPSG" with either one gets 8.2.6. The copy is
    // bounded by the size of the field.
    pe_str_copy_n(authority->authver, authver != nullptr && *authver != '\0' ? authver : default_version(name),
        PE_VERSION_LEN);
    return authority;
}

pe_authority* pe_authority_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    constexpr const char* function = "pe_authority_from_tokens";
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 3, { "authority" }, "authority", function, err, end))
        return nullptr;
    // "EPSG:9.1" names the registry version after the colon.
    char name[PE_NAME_LEN * 2];
    // A local copy is needed because the split writes a terminator over the colon, and the token
    // text must stay unchanged.
    pe_str_copy_n(name, tokens->tokens[start + 1].text, sizeof name);
    // Stays null when the name has no colon, which makes the constructor choose the default
    // version.
    const char* version = nullptr;
    if (char* colon = std::strchr(name, ':')) {
        *colon = '\0';
        // The split is at the first colon, so "EPSG:9.1" gives the name "EPSG" and the version
        // "9.1". A further colon would stay in the version.
        version = pe_trim(colon + 1);
        // The name is written in quotes of its own, whose ends the reader
        // trims: a blank before the colon would not read back.
        pe_trim_right(name);
    }
    const long code = strtol_l(tokens->tokens[start + 2].text, nullptr, 10, Vexa_runtimecore::Common::c_locale());
    // Zero and negative codes, and text that is not a number, all arrive as 0, which the
    // constructor refuses with error 311.
    const int authcode = code > 0 && code <= 0x7fffffff ? static_cast<int>(code) : 0;
    pe_authority* authority = pe_authority_new_errext(name, authcode, version, err);
    if (authority != nullptr)
        authority->status = PE_STATUS_STRING;
    return authority;
}

pe_authority* pe_authority_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt(text, { "authority" }, pe_authority_from_tokens, "pe_authority_from_wkt_errext", err);
}

pe_authority* pe_authority_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string(
        text, PE_TYPE_AUTHORITY, pe_authority_from_wkt_errext, "pe_authority_from_string_errext", err);
}

pe_authority* pe_authority_clone(const pe_authority* authority)
{
    if (!pe_object_is(authority, PE_TYPE_AUTHORITY))
        return nullptr;
    pe_authority* copy = pe_authority_new_errext(authority->name, authority->authcode, authority->authver, nullptr);
    if (copy != nullptr) {
        pe_header_copy(copy, authority);
        // The constructor puts a default in place of an empty version, so the stored bytes are
        // copied over it to keep the clone exact.
        std::memcpy(copy->authver, authority->authver, sizeof copy->authver);
    }
    return copy;
}

void pe_authority_free(pe_authority* authority)
{
    if (pe_object_is(authority, PE_TYPE_AUTHORITY))
        pe_record_release(authority);
}

int pe_authority_equal(const pe_authority* a, const pe_authority* b)
{
    // The version is not compared: EPSG 4326 under 8.2.6 equals EPSG 4326 under 9.1.
    return pe_object_is(a, PE_TYPE_AUTHORITY) && pe_object_is(b, PE_TYPE_AUTHORITY)
            && pe_name_compare_loose(a->name, b->name, -1) == 0 && a->authcode == b->authcode
        ? 1
        : 0;
}

int pe_authority_to_wkt(const pe_authority* authority, int options, int size, char* out)
{
    if (!pe_writer_begin(authority, PE_TYPE_AUTHORITY, size, out))
        return -1;
    std::string text = authority->name;
    const std::size_t version_length = std::strlen(authority->authver);
    // The joined text must stay below PE_NAME_LEN, counting the colon: "EPSG" and "8.2.6" need 4 +
    // 5 + 1 = 10 characters. When it would not fit, the version is dropped whole instead of being
    // cut, and the name and code are still written.
    if ((options & PE_STR_AUTH_VERSION) != 0 && version_length > 0 && text.size() + version_length + 1 < PE_NAME_LEN)
        text += ':' + std::string(authority->authver);
    return pe_writer_compose("AUTHORITY", text, { std::to_string(authority->authcode) }, options, size, out);
}

int pe_authority_to_string(const pe_authority* authority, const char* dialect, int options, int size, char* out)
{
    // XML takes a separate path, where a negative size is replaced by PE_BUFFER_MAX before the
    // call.
    if ((options & PE_STR_XML) != 0)
        return pe_xml_object_to_str(authority, dialect, options, size < 0 ? PE_BUFFER_MAX : size, out);
    return pe_authority_to_wkt(authority, options, size, out);
}

std::string pe_authority_write(const pe_authority* authority, int options)
{
    if (authority == nullptr)
        return {};
    // Any result other than 0 gives an empty string, so a caller cannot tell a failed write from a
    // null authority.
    char text[512];
    return pe_authority_to_string(authority, nullptr, options, sizeof text, text) == 0 ? text : "";
}

char* pe_authority_name(const pe_authority* authority, char* out)
{
    return pe_header_name(authority, PE_TYPE_AUTHORITY, out);
}

int pe_authority_code(const pe_authority* authority)
{
    // 0 cannot be mistaken for a real code, since the constructor accepts only positive ones.
    return pe_object_is(authority, PE_TYPE_AUTHORITY) ? authority->authcode : 0;
}
