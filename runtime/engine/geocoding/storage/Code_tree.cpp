#include "geocoding/storage/Code_tree.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/storage/Bit_stream.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

unsigned binary_digits(std::uint64_t value)
{
    unsigned digits = 0;
    for (; value != 0; value >>= 1)
        ++digits;
    return digits;
}

} // namespace

void Code_tree::load(Bit_stream& bits, std::uint32_t leaf_count, std::uint32_t leaf_width)
{
    if (leaf_count == 0 || leaf_width > 32)
        throw Unsupported_file_format_exception();
    const std::uint64_t inner = leaf_count - 1;
    const unsigned index_width = binary_digits(2 * inner);
    const std::uint64_t needed = inner * 2 * index_width + std::uint64_t(leaf_count) * leaf_width;
    if (needed > bits.remaining_bits())
        throw Unsupported_file_format_exception();
    children_.resize(2 * inner);
    for (std::uint32_t& child : children_) {
        child = static_cast<std::uint32_t>(bits.read_value(index_width));
        if (child > 2 * inner)
            throw Unsupported_file_format_exception();
    }
    leaves_.resize(leaf_count);
    for (std::uint32_t& leaf : leaves_)
        leaf = static_cast<std::uint32_t>(bits.read_value(leaf_width));
    // Codes are decoded table_bits bits at a time.
    shortcuts_.clear();
    if (inner == 0)
        return;
    shortcuts_.resize(std::size_t(1) << table_bits);
    for (std::uint32_t pattern = 0; pattern < shortcuts_.size(); ++pattern) {
        std::uint64_t node = 0;
        unsigned steps = 0;
        for (; node < inner && steps < table_bits; ++steps)
            node = children_[2 * node + ((pattern >> steps) & 1)];
        shortcuts_[pattern] = node < inner ? Shortcut { static_cast<std::uint32_t>(node), table_bits, false }
                                           : Shortcut { leaves_[node - inner], static_cast<std::uint8_t>(steps), true };
    }
}

// Codes longer than the table: bit by bit from the node the table reached.
std::uint32_t Code_tree::decode_below(Bit_stream& bits, std::uint32_t node) const
{
    const auto inner = static_cast<std::uint32_t>(leaves_.size() - 1);
    // A path through a tree visits each inner node at most once; a longer
    // one goes round a loop of the stored children.
    for (std::uint32_t step = table_bits; node < inner; ++step) {
        if (step >= inner)
            throw Unsupported_file_format_exception();
        node = children_[2 * std::size_t(node) + (bits.read_bit() ? 1 : 0)];
    }
    return leaves_[node - inner];
}

} // namespace Vexa_runtimecore::Geocoding
