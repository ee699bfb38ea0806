#pragma once

#include "geocoding/storage/Bit_stream.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// A binary prefix code of L leaves: the L - 1 inner nodes (0 is the root)
// name their two children, index L - 1 + j being leaf j; then the leaves'
// values of W bits each. With L = 1 every symbol is leaf 0 and costs no bit.
class Code_tree
{
public:
    // Throws Unsupported_file_format_exception for L = 0, W over 32, a child
    // outside the tree or a tree larger than the bits left.
    void load(Bit_stream& bits, std::uint32_t leaf_count, std::uint32_t leaf_width);
    // The value of the leaf the next bits lead to.
    std::uint32_t decode(Bit_stream& bits) const
    {
        if (shortcuts_.empty())
            return leaves_[0];
        const Shortcut shortcut = shortcuts_[bits.peek_value(table_bits)];
        bits.read_value(shortcut.bits);
        return shortcut.leaf ? shortcut.target : decode_below(bits, shortcut.target);
    }

    const std::vector<std::uint32_t>& leaves() const { return leaves_; }
    // Bits the shortest code takes: 0 for a single leaf.
    unsigned min_code_bits() const { return leaves_.size() > 1 ? 1 : 0; }

private:
    // Where the next table_bits bits lead from the root: a leaf's value or
    // the inner node reached, and the bits that took.
    struct Shortcut
    {
        std::uint32_t target;
        std::uint8_t bits;
        bool leaf;
    };
    static constexpr unsigned table_bits = 8;

    std::uint32_t decode_below(Bit_stream& bits, std::uint32_t node) const;

    std::vector<std::uint32_t> children_; // two per inner node
    std::vector<std::uint32_t> leaves_;
    std::vector<Shortcut> shortcuts_; // empty for a single leaf
};

} // namespace Vexa_runtimecore::Geocoding
