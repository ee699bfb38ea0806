#pragma once

#include "Bit_writer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The writer's side of the value coder: plans a prefix code for the deltas
// of a known value sequence, writes the value header, the code tree and the
// symbol table, then the values one by one.
class Value_coder_writer
{
public:
    enum class Form { array32, array64, geometry };
    enum class Table { none, integers, bit_strings };

    struct Options
    {
        bool repeat = false;
        std::optional<std::uint64_t> special;
        std::optional<std::uint64_t> base;
        std::optional<std::uint64_t> multiplier;
        // none: the tree's leaves are the symbols. The 64-bit and geometry
        // forms know integer tables only.
        Table table = Table::none;
    };

    // `values` are the values before the multiplier, in the order written.
    Value_coder_writer(Form form, const Options& options, const std::vector<std::uint64_t>& values);

    void write_header(Bit_writer& out) const;
    // The next planned value; values must come in the planned order.
    void write_value(Bit_writer& out, std::uint64_t value);

    // The symbol (delta class with its sign and low bit) and extra bits of a
    // delta, modulo the value width.
    struct Symbol
    {
        std::uint32_t symbol;
        unsigned extra_width;
        std::uint64_t extra;
    };
    static Symbol symbol_of(std::uint64_t delta, unsigned width);

private:
    void write_parameter(Bit_writer& out, std::uint64_t value) const;

    Form form_;
    Options options_;
    unsigned width_;
    std::uint64_t previous_ = 0;
    // The code: per leaf value its bits (first bit first) and the tree.
    std::vector<std::uint32_t> leaf_values_;
    std::vector<std::uint32_t> children_;
    std::map<std::uint32_t, std::string> code_of_leaf_value_;
    std::vector<std::uint32_t> table_;
};
