#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geocoding {

class Input_stream;

// The fields of the compound file's directories, little-endian. A stream
// that ends inside a field throws Unsupported_file_format_exception.
std::int32_t read_directory_int32(Input_stream& stream);
std::int64_t read_directory_int64(Input_stream& stream);
// Bytes up to a zero byte, which is consumed and not kept.
std::string read_directory_name(Input_stream& stream);

} // namespace Vexa_runtimecore::Geocoding
