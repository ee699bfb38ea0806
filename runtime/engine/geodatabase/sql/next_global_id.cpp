/*
 * Fills sixteen random bytes, stamps the version 4 and variant bits and returns them as braced
 * text.
 */
#include "geodatabase/sql/next_global_id.h"

#include <sqlite3.h>

#include <cstdio>

namespace Vexa_runtimecore::Geodatabase {

void next_global_id(sqlite3_context* context, int, sqlite3_value**)
{
    unsigned char b[16];
    sqlite3_randomness(sizeof b, b);
    // The masks keep the low bits: 0xAB becomes 0x4B here, and 0xFF in byte 8 becomes 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // Hexadecimal digits depend on no locale.
    char text[39];
    std::snprintf(text, sizeof text,
        "{%2.2X%2.2X%2.2X%2.2X-%2.2X%2.2X-%2.2X%2.2X-%2.2X%2.2X-%2.2X%2.2X%2.2X%2.2X%2.2X%2.2X}", b[0], b[1], b[2],
        b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    sqlite3_result_text(context, text, 38, SQLITE_TRANSIENT);
}

} // namespace Vexa_runtimecore::Geodatabase
