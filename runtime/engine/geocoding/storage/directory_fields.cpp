/*
 * Decodes directory fields by taking bytes off the stream in sequence, so callers must read in the
 * order the fields are stored; both integer forms share one template that assembles a whole value
 * or throws.
 */
#include "geocoding/storage/directory_fields.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Input_stream.h"
#include "geocoding/storage/little_endian.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

template <typename T>
T read_field(Input_stream& stream)
{
    std::uint8_t bytes[sizeof(T)];
    if (stream.read(bytes, sizeof(T)) != static_cast<std::int32_t>(sizeof(T)))
        throw Unsupported_file_format_exception();
    return load_le<T>(bytes);
}

} // namespace

std::int32_t read_directory_int32(Input_stream& stream)
{
    // The bytes are joined unsigned and only then cast: FF FF FF FF becomes 4294967295 and comes
    // back as -1.
    return static_cast<std::int32_t>(read_field<std::uint32_t>(stream));
}

std::int64_t read_directory_int64(Input_stream& stream)
{
    return static_cast<std::int64_t>(read_field<std::uint64_t>(stream));
}

std::string read_directory_name(Input_stream& stream)
{
    std::string name;
    for (;;) {
        char c = 0;
        if (stream.read(&c, 1) != 1)
            throw Unsupported_file_format_exception();
        if (c == '\0')
            return name;
        name += c;
    }
}

} // namespace Vexa_runtimecore::Geocoding
