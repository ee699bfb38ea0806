#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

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
    std::uint32_t decode(Bit_stream& bits) const;

    const std::vector<std::uint32_t>& leaves() const { return leaves_; }
    // Bits the shortest code takes: 0 for a single leaf.
    unsigned min_code_bits() const { return leaves_.size() > 1 ? 1 : 0; }

private:
    std::vector<std::uint32_t> children_; // two per inner node
    std::vector<std::uint32_t> leaves_;
};

} // namespace Vexa_runtimecore::Geocoding
