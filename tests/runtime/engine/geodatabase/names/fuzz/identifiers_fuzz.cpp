// Fuzz entry: any name quoted by quote_identifier is one SQL token that
// cannot close early, and reads back as the name; the other identifier
// functions and the hexadecimal readers never read outside their input, and
// a GUID's text reads as Boost's uuid string generator reads it.

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/names/derived_names.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/names/identifiers.h"

#include "../boost_guid.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

// A double-quoted token whose inner quotes all come in pairs.
bool is_one_token(const std::string& quoted)
{
    if (quoted.size() < 2 || quoted.front() != quoted.back() || (quoted.front() != '"' && quoted.front() != '\''))
        return false;
    const char quote = quoted.front();
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] != quote)
            continue;
        if (i + 2 >= quoted.size() || quoted[i + 1] != quote)
            return false;
        ++i;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string quoted = Gdb::quote_identifier(name);
    if (name != "*" && !is_one_token(quoted))
        std::abort();
    // A name that was not already a well-formed quoted token is quoted whole.
    if (quoted != name && Gdb::unquote_identifier(quoted) != name)
        std::abort();
    if (Gdb::quote_identifier(quoted) != quoted)
        std::abort();
    const std::string normalized = Gdb::normalize_identifier(name);
    if (normalized != name && normalized.find_first_of("\"' .") != std::string::npos && !is_one_token(normalized))
        std::abort();
    Gdb::parse_identifier_list(name);
    Gdb::composite_alias_to_qualified(name);
    Gdb::shorten_name(name, 122);
    Gdb::is_valid_name(name);
    try {
        Gdb::editable_view_name(name);
    } catch (const Gdb::Name_longer_than_128_characters_exception&) {
    }
    if (Gdb::guid_from_string(name) != geodatabase_test::boost_guid(name))
        std::abort();
    try {
        Gdb::hex_to_bytes(name);
    } catch (const Vexa_runtimecore::Common::Invalid_argument_exception&) {
    }
    return 0;
}
