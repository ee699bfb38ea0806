// Fuzz entry: the input's first byte chooses the variant (32-bit, 64-bit or
// text values) and a small cache limit; the rest is a compressed storage at
// offset 0. It loads, or fails with Unsupported_file_format_exception; then
// values are read from its first, last and scattered indices, each read
// answering, failing with that exception (std::invalid_argument for a text
// block without separator) or, past the end, with std::out_of_range.

#include "fuzz_input_file.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Plain_file.h"
#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/Compressed_storage_string.h"
#include "geocoding/storage/Compressed_storage_uint32.h"
#include "geocoding/storage/Compressed_storage_uint64.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

template <typename Storage, typename T>
void read_storage(std::shared_ptr<Geocoding::Bit_stream> bits, unsigned choice)
{
    Storage storage;
    try {
        storage.load(bits, 0, 1 + choice % 7);
    } catch (const Geocoding::Unsupported_file_format_exception&) {
        return;
    }
    storage.set_cache_size(storage.get_fixed_size() + (choice >> 4) * 64);
    const std::uint32_t count = storage.size();
    const std::uint32_t indices[] = { 0, count - 1, count / 2, count / 3, 1, count, count + 1, 0 };
    for (std::uint32_t index : indices) {
        T value {};
        try {
            storage.get(index, value);
            if (index >= count)
                std::abort();
        } catch (const std::out_of_range&) {
            if (index < count)
                std::abort();
        } catch (const Geocoding::Unsupported_file_format_exception&) {
        } catch (const std::invalid_argument&) { }
        // At most one block above the limit.
        const std::uint64_t largest_block = 32 + 8 * std::uint64_t(Storage::max_block_size);
        if (storage.used_memory() > std::max(storage.get_cache_size(), storage.get_fixed_size()) + largest_block)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned choice = data[0];
    auto file = Geocoding::Plain_file::open(fuzz_input_file(data + 1, size - 1));
    auto bits = std::make_shared<Geocoding::Bit_stream>(file, size - 1);
    switch (choice % 3) {
    case 0:
        read_storage<Geocoding::Compressed_storage_uint32, std::uint32_t>(bits, choice);
        break;
    case 1:
        read_storage<Geocoding::Compressed_storage_uint64, std::uint64_t>(bits, choice);
        break;
    default:
        read_storage<Geocoding::Compressed_storage_string, std::u16string>(bits, choice);
    }
    return 0;
}
