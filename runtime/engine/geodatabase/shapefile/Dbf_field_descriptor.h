#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// One 32-byte field descriptor of a dBASE header: the name (bytes 0-10, up
// to the first zero byte, in UTF-8), the type letter (byte 11), the length
// (byte 16), the decimal count (byte 17), and the field's offset in a record,
// where byte 0 is the deletion flag.
struct Dbf_field_descriptor
{
    std::string name;
    char type = '\0';
    std::uint8_t length = 0;
    std::uint8_t decimal_count = 0;
    std::int32_t offset = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
