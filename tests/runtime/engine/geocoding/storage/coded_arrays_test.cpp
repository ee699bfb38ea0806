#include "geocoding/storage/coded_arrays.h"

#include "bit_stream_fixture.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/storage/Coded_value_reader.h"
#include "support/coded_array_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

namespace coded_arrays_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
using Options = Value_coder_writer::Options;
using Table = Value_coder_writer::Table;

constexpr std::uint32_t any_count = 1u << 20;

// The value header with only the tree flag set (leaves are the symbols).
void plain_header(Bit_writer& out)
{
    out.bits(0, 4);
    out.bit(true);
}

// Hand-written from the format's tables: symbols 0 to 3 through a tree of
// four leaves (codes 00, 01, 10, 11) give the deltas 0, 1, -2, -1.
TEST(Coded_arrays, symbols_zero_to_three_give_the_small_deltas)
{
    Bit_writer out;
    out.varint(4, 7);
    plain_header(out);
    out.uint32(4); // L
    out.uint32(2); // W
    for (std::uint32_t child : { 1, 2, 3, 4, 5, 6 })
        out.bits(child, 3); // 2 (L - 1) = 6 takes 3 digits
    for (std::uint32_t leaf : { 0, 1, 2, 3 })
        out.bits(leaf, 2);
    for (std::uint32_t code : { 0b00, 0b10, 0b01, 0b11 }) // first bit lowest
        out.bits(code, 2);
    std::vector<std::uint32_t> values;
    EXPECT_EQ(read_coded_uint32_array(*bit_stream_over(out), values, any_count), 4u);
    EXPECT_EQ(values, (std::vector<std::uint32_t> { 0, 1, 0xFFFFFFFF, 0xFFFFFFFE }));
}

// B = 100, M = 10 and symbol 4 (class 1, no extra bits, delta 2) with a
// single-leaf tree give (100 + 2) x 10; with repeat bits the later values
// repeat the first.
TEST(Coded_arrays, base_multiplier_and_repeat_bits)
{
    Bit_writer out;
    out.varint(3, 7);
    out.bit(true); // R
    out.bit(false); // no special value
    out.bit(true);
    out.varint(100, 5);
    out.bit(true);
    out.varint(10, 5);
    out.bit(true); // leaves are symbols
    out.uint32(1);
    out.uint32(3);
    out.bits(4, 3);
    out.bit(false); // value 1: decoded
    out.bit(true); // values 2 and 3: repeated
    out.bit(true);
    std::vector<std::uint32_t> values;
    read_coded_uint32_array(*bit_stream_over(out), values, any_count);
    EXPECT_EQ(values, (std::vector<std::uint32_t> { 1020, 1020, 1020 }));
}

std::vector<std::uint64_t> random_values(std::mt19937_64& random, std::size_t count, unsigned width)
{
    // Deltas of every symbol class: each value steps by a random number of
    // random bit length, up or down, or repeats.
    std::vector<std::uint64_t> values;
    std::uint64_t value = random();
    const std::uint64_t mask = width == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << width) - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned bits = static_cast<unsigned>(random() % (width + 1));
        std::uint64_t step = bits == 0 ? 0 : random() >> (64 - bits);
        if (random() % 4 == 0)
            step = 0;
        value = random() % 2 ? value + step : value - step;
        values.push_back(value & mask);
    }
    return values;
}

Options random_options(std::mt19937_64& random, bool bit_strings_allowed)
{
    Options options;
    options.repeat = random() % 2;
    if (random() % 3 == 0)
        options.special = random() % 5;
    if (random() % 3 == 0)
        options.base = random() >> (random() % 64);
    if (random() % 3 == 0)
        options.multiplier = random() % 7 + 1;
    const int table = static_cast<int>(random() % (bit_strings_allowed ? 3 : 2));
    options.table = table == 0 ? Table::none : table == 1 ? Table::integers : Table::bit_strings;
    return options;
}

std::uint64_t times_multiplier(std::uint64_t value, const Options& options, std::uint64_t mask)
{
    return (options.multiplier ? value * *options.multiplier : value) & mask;
}

// Random sequences with deltas of every class, under random headers (repeat
// bits, special values, bases, multipliers, both symbol-table modes), read
// back value for value.
TEST(Coded_arrays, random_value_arrays_round_trip)
{
    std::mt19937_64 random(20203);
    for (int round = 0; round < 200; ++round) {
        const std::size_t count = random() % 300;
        Bit_writer out;
        const Options options32 = random_options(random, true);
        const std::vector<std::uint64_t> wide32 = random_values(random, count, 32);
        const std::vector<std::uint32_t> values32(wide32.begin(), wide32.end());
        write_coded_uint32_array(out, values32, options32);
        const Options options64 = random_options(random, false);
        const std::vector<std::uint64_t> values64 = random_values(random, count, 64);
        write_coded_uint64_array(out, values64, options64);
        auto bits = bit_stream_over(out);

        std::vector<std::uint32_t> read32;
        ASSERT_EQ(read_coded_uint32_array(*bits, read32, any_count), count);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(read32[i], times_multiplier(values32[i], options32, 0xFFFFFFFF)) << round << " " << i;
        std::vector<std::uint64_t> read64;
        ASSERT_EQ(read_coded_uint64_array(*bits, read64, any_count), count);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(read64[i], times_multiplier(values64[i], options64, ~std::uint64_t(0))) << round << " " << i;
    }
}

// The coder in its geometry form, with the special value reported.
TEST(Coded_arrays, the_value_coder_reports_special_values)
{
    std::mt19937_64 random(20204);
    std::vector<std::uint64_t> values;
    for (int i = 0; i < 500; ++i)
        values.push_back(random() % 6);
    Options options;
    options.special = 3;
    options.table = Table::integers;
    Value_coder_writer writer(Value_coder_writer::Form::geometry, options, values);
    Bit_writer out;
    writer.write_header(out);
    for (std::uint64_t value : values)
        writer.write_value(out, value);
    auto bits = bit_stream_over(out);
    Geocoding::Coded_value_reader reader;
    reader.load(*bits, Geocoding::Coded_value_reader::Form::geometry);
    for (std::uint64_t value : values) {
        const auto read = reader.read(*bits);
        ASSERT_EQ(read.value, value);
        EXPECT_EQ(read.special, value == 3);
    }
}

std::u16string random_text(std::mt19937_64& random)
{
    // Units of every plane, surrogate pairs for the supplementary ones;
    // never U+000A or U+0000, which end texts.
    std::u16string text;
    const std::size_t length = random() % 12;
    while (text.size() < length) {
        const std::uint32_t code_point = random() % 3 == 0 ? static_cast<std::uint32_t>(0x10000 + random() % 0x100000)
                                                           : static_cast<std::uint32_t>(random() % 0xD800);
        if (code_point == 0 || code_point == 0x0A)
            continue;
        if (code_point >= 0x10000) {
            text += static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(code_point);
        }
        if (random() % 4 == 0 && !text.empty())
            text += text.substr(0, text.size() / 2); // repeats for the dictionary coder
    }
    return text;
}

TEST(Coded_arrays, random_text_arrays_round_trip_raw_and_dictionary_coded)
{
    std::mt19937_64 random(20205);
    for (int round = 0; round < 120; ++round) {
        std::vector<std::u16string> texts(random() % 40);
        for (std::u16string& text : texts)
            text = random_text(random);
        const bool compressed = round % 2;
        Bit_writer out;
        write_coded_text_array(out, texts, compressed);
        Geocoding::Text_block block;
        ASSERT_EQ(read_coded_text_array(*bit_stream_over(out), block, any_count), texts.size());
        for (std::uint32_t i = 0; i < texts.size(); ++i)
            ASSERT_EQ(block.text(i), texts[i]) << round << " " << i;
    }
}

// An empty array ends at its count; U+000A and U+0000 end texts alike.
TEST(Coded_arrays, text_separators_and_the_empty_array)
{
    Bit_writer out;
    out.varint(0, 7);
    out.bits(0x5A, 8);
    auto bits = bit_stream_over(out);
    Geocoding::Text_block block;
    EXPECT_EQ(read_coded_text_array(*bits, block, any_count), 0u);
    EXPECT_EQ(bits->read_value(8), 0x5Au);

    Bit_writer raw;
    raw.varint(3, 7);
    raw.bit(false);
    raw.varint(14, 7);
    for (char16_t unit : std::u16string(u"ab\ncd\0\n", 7))
        raw.bits(unit, 16);
    ASSERT_EQ(read_coded_text_array(*bit_stream_over(raw), block, any_count), 3u);
    EXPECT_EQ(block.text(0), u"ab");
    EXPECT_EQ(block.text(1), u"cd");
    EXPECT_EQ(block.text(2), u"");
    EXPECT_EQ(block.byte_size(), 20u); // 3 offsets and 7 units
}

// Hand-written dictionary coding: a literal "A", a match of distance 1 and
// length 5 (repeating the byte five times), the separator as two literals,
// then the end token.
TEST(Coded_arrays, a_short_dictionary_distance_repeats_the_last_bytes)
{
    Bit_writer out;
    out.varint(1, 7);
    out.bit(true);
    out.varint(8, 5);
    // Distances 1 then 0: deltas 1 and -1, symbols 1 and 3 behind codes 0 and 1.
    plain_header(out);
    out.uint32(2);
    out.uint32(2);
    out.bits(1, 2);
    out.bits(2, 2);
    out.bits(1, 2);
    out.bits(3, 2);
    // Lengths: the single symbol 9 (class 2, one extra bit) gives 4 + 1 + extra.
    plain_header(out);
    out.uint32(1);
    out.uint32(4);
    out.bits(9, 4);
    out.bit(false);
    out.bits('A', 8);
    out.bit(true);
    out.bit(false); // distance 1
    out.bit(false); // extra bit 0: length 5
    out.bit(false);
    out.bits(0x0A, 8);
    out.bit(false);
    out.bits(0x00, 8);
    out.bit(true);
    out.bit(true); // distance 0: the end
    Geocoding::Text_block block;
    ASSERT_EQ(read_coded_text_array(*bit_stream_over(out), block, any_count), 1u);
    EXPECT_EQ(block.text(0), u"\x4141\x4141\x4141");
}

TEST(Coded_arrays, a_text_without_separator_is_an_invalid_array_format)
{
    Bit_writer out;
    out.varint(2, 7);
    out.bit(false);
    out.varint(6, 7);
    for (char16_t unit : std::u16string(u"ab\nc"))
        out.bits(unit, 16);
    Geocoding::Text_block block;
    try {
        read_coded_text_array(*bit_stream_over(out), block, any_count);
        FAIL() << "read a text without separator";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid array format");
    }
}

// Inputs the readers must refuse, each with 4001, before touching memory
// outside their buffers.
TEST(Coded_arrays, broken_arrays_are_unsupported_formats)
{
    using Writer = std::function<void(Bit_writer&)>;
    auto single_symbol_array = [](std::uint32_t count, std::uint32_t symbol) {
        return [=](Bit_writer& out) {
            out.varint(count, 7);
            plain_header(out);
            out.uint32(1);
            out.uint32(8);
            out.bits(symbol, 8);
        };
    };
    // Dictionary-coded text whose every distance is 1 (symbol 1 over base 0)
    // and whose lengths are 512 + 2 e (symbol 36: class 9, 8 extra bits e).
    // A token is a literal (-1) or a match with its extra bits.
    auto dictionary_text = [](std::uint32_t byte_length, std::vector<int> tokens) {
        return [=](Bit_writer& out) {
            out.varint(1, 7);
            out.bit(true);
            out.varint(byte_length, 5);
            for (std::uint32_t symbol : { 1, 36 }) {
                out.bits(0, 2);
                out.bit(true);
                out.varint(0, 5);
                out.bit(false);
                out.bit(true);
                out.uint32(1);
                out.uint32(6);
                out.bits(symbol, 6);
            }
            for (int token : tokens) {
                out.bit(token >= 0);
                out.bits(token < 0 ? 'x' : static_cast<std::uint64_t>(token), 8);
            }
        };
    };
    // One value through a one-leaf tree whose leaf indexes the symbol table
    // that `table` writes.
    auto with_table = [](std::uint32_t leaf_width, std::uint32_t leaf, Writer table) {
        return [=](Bit_writer& out) {
            out.varint(1, 7);
            out.bits(0, 5);
            out.uint32(1);
            out.uint32(leaf_width);
            out.bits(leaf, static_cast<int>(leaf_width));
            table(out);
        };
    };
    const std::vector<std::pair<const char*, Writer>> cases = {
        { "count above the limit", single_symbol_array(any_count + 1, 0) },
        { "extra bits wider than the value", single_symbol_array(1, 4 * 34) },
        { "count beyond the bits left",
            [](Bit_writer& out) {
                out.varint(100000, 7);
                out.bit(true); // R: every value takes a bit
                out.bits(0, 3);
                out.bit(true);
                out.uint32(1);
                out.uint32(1);
                out.bit(false);
            } },
        { "symbol table beyond the bits left",
            with_table(1, 0,
                [](Bit_writer& out) {
                    out.varint(1000000, 5);
                    out.bit(true);
                }) },
        { "leaf outside the symbol table",
            with_table(3, 5,
                [](Bit_writer& out) {
                    out.varint(2, 5);
                    out.bit(true);
                    out.varint(0, 5);
                    out.varint(1, 5);
                }) },
        { "bit string longer than a symbol",
            with_table(1, 0,
                [](Bit_writer& out) {
                    out.varint(1, 5);
                    out.bit(false); // bit strings
                    out.varint(8, 5);
                    out.bit(false);
                    out.varint(40, 5);
                    out.bits(0, 40);
                }) },
        { "bit strings beyond their byte total",
            with_table(1, 0,
                [](Bit_writer& out) {
                    out.varint(2, 5);
                    out.bit(false);
                    out.varint(1, 5);
                    out.bit(false);
                    out.varint(9, 5);
                    out.bits(0, 9);
                    out.bit(false);
                    out.varint(0, 5);
                    out.bits(0, 9);
                }) },
        { "text block over 65535 units",
            [](Bit_writer& out) {
                out.varint(1, 7);
                out.bit(false);
                out.varint(131070, 7);
            } },
        { "dictionary match before the output start", dictionary_text(1000, { 0 }) },
        { "dictionary match past the declared length", dictionary_text(600, { -1, 100 }) },
        { "dictionary literal past the declared length", dictionary_text(1, { -1, -1 }) },
    };
    for (const auto& [name, write] : cases) {
        Bit_writer out;
        write(out);
        for (int i = 0; i < 64; ++i)
            out.uint32(0xFFFFFFFF); // bits after the array, so only the checks stop it
        std::vector<std::uint32_t> values;
        Geocoding::Text_block block;
        auto bits = bit_stream_over(out);
        const bool text = std::string(name).find("text") != std::string::npos
            || std::string(name).find("dictionary") != std::string::npos;
        if (text)
            EXPECT_THROW(read_coded_text_array(*bits, block, any_count), Geocoding::Unsupported_file_format_exception)
                << name;
        else
            EXPECT_THROW(
                read_coded_uint32_array(*bits, values, any_count), Geocoding::Unsupported_file_format_exception)
                << name;
    }
}

} // namespace coded_arrays_test
