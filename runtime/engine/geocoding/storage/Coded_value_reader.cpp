#include "geocoding/storage/Coded_value_reader.h"

#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/format_check.h"
#include "geocoding/storage/varint.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

// The smallest symbol table entries: a varint of one group, and a sign bit
// with such a varint.
constexpr unsigned min_integer_entry_bits = 6;
constexpr unsigned min_bit_string_entry_bits = 7;
constexpr std::int64_t max_symbol_bits = 32;

} // namespace

void Coded_value_reader::load(Bit_stream& bits, Form form)
{
    mask_ = form == Form::array64 ? ~std::uint64_t(0) : 0xFFFFFFFF;
    const unsigned width = form == Form::array64 ? 64 : 32;
    previous_ = 0;
    repeat_ = bits.read_bit();
    if ((has_special_ = bits.read_bit()))
        special_ = read_parameter(bits);
    if ((has_base_ = bits.read_bit()))
        base_ = read_parameter(bits);
    if ((has_multiplier_ = bits.read_bit()))
        multiplier_ = read_parameter(bits);
    leaves_are_symbols_ = bits.read_bit();
    std::uint32_t leaf_count = 0;
    std::uint32_t leaf_width = 0;
    if (form == Form::array32) {
        leaf_count = bits.read_uint32();
        leaf_width = bits.read_uint32();
    } else {
        leaf_count = read_varint32(bits, 5);
        leaf_width = read_varint32(bits, 5);
    }
    tree_.load(bits, leaf_count, leaf_width);
    symbols_.clear();
    if (!leaves_are_symbols_) {
        load_symbol_table(bits, form == Form::array32);
        for (std::uint32_t leaf : tree_.leaves())
            check_format(leaf < symbols_.size());
    }
    // No symbol may ask for more extra bits than a value holds.
    for (std::uint32_t symbol : leaves_are_symbols_ ? tree_.leaves() : symbols_)
        check_format(symbol / 4 <= width + 1);
}

void Coded_value_reader::load_symbol_table(Bit_stream& bits, bool with_mode_bit)
{
    const std::uint32_t count = read_varint32(bits, 5);
    const bool integers = !with_mode_bit || bits.read_bit();
    check_format(count <= bits.remaining_bits() / (integers ? min_integer_entry_bits : min_bit_string_entry_bits));
    symbols_.reserve(count);
    if (integers) {
        for (std::uint32_t i = 0; i < count; ++i)
            symbols_.push_back(read_varint32(bits, 5));
        return;
    }
    // Bit strings whose lengths step up and down; together they must fit
    // the byte total the table declares.
    const std::uint64_t total_bytes = read_varint32(bits, 5);
    std::uint64_t used_bytes = 0;
    std::int64_t length = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const bool down = bits.read_bit();
        const std::int64_t amount = read_varint32(bits, 5);
        length += down ? -amount : amount;
        check_format(length >= 0 && length <= max_symbol_bits);
        used_bytes += static_cast<std::uint64_t>(length + 7) / 8;
        check_format(used_bytes <= total_bytes);
        symbols_.push_back(static_cast<std::uint32_t>(bits.read_value(static_cast<unsigned>(length))));
    }
}

std::uint64_t Coded_value_reader::read_parameter(Bit_stream& bits) const
{
    return mask_ > 0xFFFFFFFF ? read_varint64(bits, 5) : read_varint32(bits, 5);
}

} // namespace Vexa_runtimecore::Geocoding
