#pragma once

#include "geocoding/storage/Code_tree.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// Decodes entropy-coded values: a value header (repeat flag, optional
// special value, base and multiplier), a code tree and, unless the tree's
// leaves are the symbols, a symbol table. Each symbol names a delta class;
// deltas add to the base or, without one, to the previous value.
class Coded_value_reader
{
public:
    enum class Form {
        array32, // 32-bit values; tree sizes as two 32-bit fields; table with a mode bit
        array64, // 64-bit values and header parameters; tree sizes as varints
        geometry, // 32-bit values; tree sizes as varints
    };

    struct Value
    {
        std::uint64_t value;
        bool special;
    };

    // Throws Unsupported_file_format_exception for a tree or table that does
    // not fit the bits left, a leaf outside the table, a symbol table entry
    // too long, or a symbol whose extra bits exceed the value width.
    void load(Bit_stream& bits, Form form);
    Value read(Bit_stream& bits);

    // Bits that every value takes at least: how many values the bits left
    // can hold is bounded by it.
    unsigned min_value_bits() const { return repeat_ ? 1 : tree_.min_code_bits(); }

private:
    void load_symbol_table(Bit_stream& bits, bool with_mode_bit);
    std::uint64_t read_parameter(Bit_stream& bits) const;

    unsigned width_ = 32;
    bool repeat_ = false;
    bool has_special_ = false;
    std::uint64_t special_ = 0;
    bool has_base_ = false;
    std::uint64_t base_ = 0;
    bool has_multiplier_ = false;
    std::uint64_t multiplier_ = 0;
    bool leaves_are_symbols_ = true;
    Code_tree tree_;
    std::vector<std::uint32_t> symbols_;
    std::uint64_t previous_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
