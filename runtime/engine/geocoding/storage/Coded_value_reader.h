#pragma once

#include "geocoding/storage/Code_tree.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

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
    Value read(Bit_stream& bits)
    {
        if (!repeat_ || !bits.read_bit()) {
            std::uint32_t symbol = tree_.decode(bits);
            if (!leaves_are_symbols_)
                symbol = symbols_[symbol];
            previous_ = ((has_base_ ? base_ : previous_) + delta_of(bits, symbol)) & mask_;
        }
        const std::uint64_t result = (has_multiplier_ ? previous_ * multiplier_ : previous_) & mask_;
        return { result, has_special_ && result == special_ };
    }

    // The next `count` values after the ones in `values`, as read() gives
    // them; the header's fields are kept in registers for the run.
    template <typename T>
    void read_values(Bit_stream& bits, std::vector<T>& values, std::uint32_t count)
    {
        const std::size_t start = values.size();
        values.resize(start + count);
        T* out = values.data() + start;
        const bool repeat = repeat_;
        const bool has_base = has_base_;
        const bool has_multiplier = has_multiplier_;
        const std::uint32_t* symbols = leaves_are_symbols_ ? nullptr : symbols_.data();
        const std::uint64_t base = base_;
        const std::uint64_t multiplier = multiplier_;
        const std::uint64_t mask = mask_;
        std::uint64_t previous = previous_;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!repeat || !bits.read_bit()) {
                std::uint32_t symbol = tree_.decode(bits);
                if (symbols)
                    symbol = symbols[symbol];
                previous = ((has_base ? base : previous) + delta_of(bits, symbol)) & mask;
            }
            out[i] = static_cast<T>((has_multiplier ? previous * multiplier : previous) & mask);
        }
        previous_ = previous;
    }

    // Bits that every value takes at least: how many values the bits left
    // can hold is bounded by it.
    unsigned min_value_bits() const { return repeat_ ? 1 : tree_.min_code_bits(); }

private:
    // Symbol class k = symbol / 4 carries k - 1 extra bits: magnitude
    // 2^(k-1) + extra, complemented when bit 1 is set; bit 0 is the delta's
    // low bit.
    static std::uint64_t delta_of(Bit_stream& bits, std::uint32_t symbol)
    {
        const unsigned symbol_class = symbol / 4;
        std::uint64_t magnitude = 0;
        if (symbol_class > 0) {
            const unsigned extra = symbol_class - 1;
            magnitude = (extra >= 64 ? 0 : std::uint64_t(1) << extra) + bits.read_value(extra);
        }
        if (symbol & 2)
            magnitude = ~magnitude;
        return 2 * magnitude + (symbol & 1);
    }
    void load_symbol_table(Bit_stream& bits, bool with_mode_bit);
    std::uint64_t read_parameter(Bit_stream& bits) const;

    std::uint64_t mask_ = 0xFFFFFFFF; // the value width's bits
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
