#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

// What a reader took out of a document, independent of the order in which it
// met the values (the engine's objects keep their members in hash order):
// counts, and sums of hashes and of bit patterns. Two readers that extracted
// the same values have equal summaries.
struct JSON_summary
{
    std::uint64_t containers = 0;
    std::uint64_t strings = 0;
    std::uint64_t string_hashes = 0;
    std::uint64_t keys = 0;
    std::uint64_t key_hashes = 0;
    std::uint64_t integers = 0;
    std::uint64_t integer_sum = 0;
    std::uint64_t doubles = 0;
    std::uint64_t double_bits = 0;
    std::uint64_t literals = 0;

    void add_container() { ++containers; }
    void add_string(std::string_view text)
    {
        ++strings;
        string_hashes += std::hash<std::string_view>()(text);
    }
    void add_key(std::string_view text)
    {
        ++keys;
        key_hashes += std::hash<std::string_view>()(text);
    }
    void add_integer(std::int64_t value)
    {
        ++integers;
        integer_sum += static_cast<std::uint64_t>(value);
    }
    void add_double(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        ++doubles;
        double_bits += bits;
    }
    // null, true and false, the last two told apart.
    void add_literal(int which) { literals += 1 + (static_cast<std::uint64_t>(which) << 32); }

    bool operator==(const JSON_summary& other) const
    {
        return containers == other.containers && strings == other.strings && string_hashes == other.string_hashes
            && keys == other.keys && key_hashes == other.key_hashes && integers == other.integers
            && integer_sum == other.integer_sum && doubles == other.doubles && double_bits == other.double_bits
            && literals == other.literals;
    }
};
