// Fuzz entry: the input is a bit stream of coded arrays, the first byte
// choosing the reader of each array in turn (32-bit, 64-bit or text). Each
// array decodes, or fails with Unsupported_file_format_exception or, for a
// text without separator, std::invalid_argument; every text of a block ends
// inside it.

#include "fuzz_input_file.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Plain_file.h"
#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/coded_arrays.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned choice = data[0];
    auto file = Geocoding::Plain_file::open(fuzz_input_file(data + 1, size - 1));
    Geocoding::Bit_stream bits(file, size - 1);
    constexpr std::uint32_t max_count = 1u << 16;
    std::vector<std::uint32_t> narrow;
    std::vector<std::uint64_t> wide;
    Geocoding::Text_block block;
    try {
        for (unsigned array = 0; array < 8 && bits.remaining_bits() > 0; ++array) {
            switch ((choice >> (array % 4 * 2)) % 3) {
            case 0:
                if (Geocoding::read_coded_uint32_array(bits, narrow, max_count) != narrow.size())
                    std::abort();
                break;
            case 1:
                if (Geocoding::read_coded_uint64_array(bits, wide, max_count) != wide.size())
                    std::abort();
                break;
            default:
                Geocoding::read_coded_text_array(bits, block, max_count);
                for (std::uint32_t i = 0; i < block.size(); ++i)
                    if (block.text(i).size() >= Geocoding::Text_block::max_units)
                        std::abort();
            }
        }
    } catch (const Geocoding::Unsupported_file_format_exception&) {
    } catch (const std::invalid_argument&) { }
    return 0;
}
