// Fuzz entry: the input is a sparse array's compressed storage. It loads
// (with the memo when the first byte is odd), or fails with
// Unsupported_file_format_exception; lookups and enumerations of tuples
// taken from the input's bytes, with wildcards, answer or fail with that
// exception.

#include "fuzz_input_file.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Plain_file.h"
#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/Sparse_array.h"

#include <cstdlib>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    auto file = Geocoding::Plain_file::open(fuzz_input_file(data + 1, size - 1));
    auto bits = std::make_shared<Geocoding::Bit_stream>(file, size - 1);
    Geocoding::Sparse_array array;
    try {
        array.load(bits, data[0] % 2);
    } catch (const Geocoding::Unsupported_file_format_exception&) {
        return 0;
    }
    for (std::size_t query = 0; query < 16; ++query) {
        std::vector<std::uint32_t> keys(Geocoding::Sparse_array::max_key_count);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::uint8_t byte = data[(query * 7 + i * 3) % size];
            keys[i] = byte >= 0xC0 ? Geocoding::Sparse_array::wildcard : byte % 8;
        }
        std::vector<std::uint32_t> list;
        std::uint32_t found = 0;
        try {
            array.lookup(keys, found);
            array.enumerate(keys, list);
            array.enumerate(keys, list);
        } catch (const Geocoding::Unsupported_file_format_exception&) { }
    }
    return 0;
}
