#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

// The character sets dBASE text is converted from. Unknown text is taken as
// UTF-8, which is what files without any mark mostly hold today.
enum class Dbf_code_page { unknown, utf8, iso_8859_1, cp1252 };

// The code page a .cpg file's text names ("UTF-8", "ISO-8859-1", "1252",
// "CP1252", "windows-1252" and their usual spellings), unknown for others.
Dbf_code_page code_page_from_cpg(std::string_view text);
// The code page of a dBASE header's language-driver byte (byte 29): 0x57 (the
// "ANSI" driver, read as GDAL reads it) is ISO-8859-1, 0x03 Windows ANSI is
// CP1252; others are unknown.
Dbf_code_page code_page_from_language_driver(std::uint8_t driver);

// Replaces out with the UTF-8 text of the bytes: single-byte code pages map
// each byte to its character, UTF-8 and unknown text is checked. Whatever
// still is no character (a malformed UTF-8 sequence, one of the five
// unassigned CP1252 bytes) becomes U+FFFD, so that only UTF-8 reaches SQLite.
void to_utf8(std::string_view bytes, Dbf_code_page code_page, std::string& out);

} // namespace Vexa_runtimecore::Geodatabase
