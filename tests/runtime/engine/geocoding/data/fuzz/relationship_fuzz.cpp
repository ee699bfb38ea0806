// Fuzz entry: the input's first byte chooses the part, the rest is its
// stream: odd, a reverse relationship read at every row and column up to a
// bound (and one past each); even, a forward relationship whose every key
// list is read and counted. Loads fail with the part's exceptions; reads
// answer, or fail with Unsupported_file_format_exception (a list past the
// storage) or std::out_of_range (a list ending inside a run).

#include "../../storage/fuzz/fuzz_input_file.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Plain_file.h"
#include "geocoding/data/Relationship_impl.h"
#include "geocoding/data/Relationship_reverse_impl.h"
#include "geocoding/storage/Bit_stream.h"

#include <algorithm>
#include <stdexcept>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

void read_reverse(std::shared_ptr<Geocoding::Bit_stream> bits, const Geocoding::Field_map& map)
{
    Geocoding::Relationship_reverse_impl reverse;
    try {
        reverse.load(bits, map);
    } catch (const std::exception&) {
        return;
    }
    const std::uint32_t rows = std::min(reverse.row_count(), 64u) + 1;
    for (std::uint32_t column = 0; column <= reverse.column_count(); ++column) {
        for (std::uint32_t row = 0; row < rows; ++row) {
            std::u16string text;
            std::uint32_t narrow = 0;
            std::uint64_t wide = 0;
            try {
                reverse.get_text(row, column, text);
                reverse.get_uint32(row, column, narrow);
                reverse.get_uint64(row, column, wide);
            } catch (const Geocoding::Unsupported_file_format_exception&) {
            } catch (const std::invalid_argument&) { // a text block that does not decode
            }
        }
    }
    reverse.set_cache_size(1000);
}

void read_forward(std::shared_ptr<Geocoding::Bit_stream> bits, const Geocoding::Field_map& map)
{
    Geocoding::Relationship_impl relationship;
    try {
        relationship.load(bits, map);
    } catch (const Geocoding::Unsupported_file_format_exception&) {
        return;
    }
    const std::uint32_t keys = std::min(relationship.key_count(), 256u) + 1;
    for (std::uint32_t key = 0; key < keys; ++key) {
        try {
            auto ids = relationship.ids(key);
            Geocoding::Search_result_item item;
            for (int i = 0; i < 4096 && ids->next(item); ++i) { }
            ids->reset();
            ids->has_items();
        } catch (const Geocoding::Unsupported_file_format_exception&) {
        } catch (const std::out_of_range&) { }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    auto file = Geocoding::Plain_file::open(fuzz_input_file(data + 1, size - 1));
    auto bits = std::make_shared<Geocoding::Bit_stream>(file, size - 1);
    const Geocoding::Field_map map { 0, 1, 2, 3 };
    if (data[0] % 2)
        read_reverse(bits, map);
    else
        read_forward(bits, map);
    return 0;
}
