/*
 * Codes a sequence of integers as differences, each split into a prefix-coded symbol and raw extra
 * bits. The constructor walks the whole sequence to count the symbols and build a Huffman tree;
 * write_header puts the options, tree and table into the stream, and write_value repeats the walk
 * one value at a time. Both walks start from a previous value of 0 and must choose alike, so a
 * change to the repeat or base handling in one belongs in the other too. The previous value is
 * never reset, so one object codes one sequence.
 */
#include "Value_coder_writer.h"

#include <algorithm>
#include <memory>
#include <queue>
#include <random>

namespace {

// Zero has length 0; 6 (binary 110) has length 3.
unsigned bit_length(std::uint64_t value)
{
    unsigned length = 0;
    for (; value != 0; value >>= 1)
        ++length;
    return length;
}

std::uint64_t mask_of(unsigned width)
{
    // Shifting a 64-bit value by 64 is undefined, so the full width is handled apart.
    return width >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << width) - 1;
}

// A node of the tree while it is built; `leaf` is an index into leaf_values_, not a symbol.
struct Node
{
    std::uint64_t weight;
    int leaf; // -1 for inner nodes
    std::shared_ptr<Node> zero, one;
};

} // namespace

// 13 has low bit 1 and half 6, which is 3 bits long: symbol 4 * 3 + 0 + 1 = 13 with the 2 extra
// bits 6 - 4 = 2. -5 has low bit 1 and half -3, whose complement is 2: class 2, symbol 4 * 2 + 2 +
// 1 = 11, one extra bit 0.
Value_coder_writer::Symbol Value_coder_writer::symbol_of(std::uint64_t delta, unsigned width)
{
    delta &= mask_of(width);
    // The delta as a signed number of the value width.
    const bool negative = (delta >> (width - 1)) & 1;
    const std::uint64_t low = delta & 1;
    // The unsigned shift brings in a zero, so a negative delta gets its sign bit put back below.
    std::uint64_t half = delta >> 1;
    if (negative)
        half |= std::uint64_t(1) << (width - 1);
    // The complement maps -1 to 0 and -3 to 2, so both signs count up from 0 and the most negative
    // delta fits as well.
    const std::uint64_t magnitude = negative ? ~half & mask_of(width) : half;
    const unsigned symbol_class = bit_length(magnitude);
    // Classes 0 and 1 hold a single magnitude each. From class 2 on the leading 1 bit follows from
    // the class, so only the bits below it are written.
    const unsigned extra_width = symbol_class > 1 ? symbol_class - 1 : 0;
    const std::uint64_t extra = symbol_class > 1 ? magnitude - (std::uint64_t(1) << extra_width) : 0;
    return { static_cast<std::uint32_t>(4 * symbol_class + (negative ? 2 : 0) + low), extra_width, extra };
}

Value_coder_writer::Value_coder_writer(Form form, const Options& options, const std::vector<std::uint64_t>& values)
    : form_(form)
    , options_(options)
    , width_(form == Form::array64 ? 64 : 32)
{
    // Count the symbols the values will take.
    std::map<std::uint32_t, std::uint64_t> counts;
    std::uint64_t previous = 0;
    for (std::uint64_t value : values) {
        value &= mask_of(width_);
        if (!(options_.repeat && value == previous))
            ++counts[symbol_of(value - options_.base.value_or(previous), width_).symbol];
        previous = value;
    }
    // Without a symbol to code (no values, or all of them repeats) one leaf is still needed: the
    // code below takes the queue's top and the header subtracts 1 from the leaf count.
    if (counts.empty())
        counts[0] = 1;
    std::vector<std::uint32_t> symbols;
    for (const auto& [symbol, count] : counts)
        symbols.push_back(symbol);
    if (options_.table != Table::none) {
        table_ = symbols;
        // Leaves refer to the table by index, so any order works; the seed makes it repeatable.
        std::shuffle(table_.begin(), table_.end(), std::mt19937(static_cast<std::uint32_t>(values.size())));
    }
    // A Huffman code over the leaves.
    auto later = [](const std::shared_ptr<Node>& a, const std::shared_ptr<Node>& b) { return a->weight > b->weight; };
    std::priority_queue<std::shared_ptr<Node>, std::vector<std::shared_ptr<Node>>, decltype(later)> queue(later);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const std::uint32_t leaf_value = table_.empty()
            ? symbols[i]
            : static_cast<std::uint32_t>(std::find(table_.begin(), table_.end(), symbols[i]) - table_.begin());
        leaf_values_.push_back(leaf_value);
        queue.push(std::make_shared<Node>(Node { counts[symbols[i]], static_cast<int>(i), nullptr, nullptr }));
    }
    while (queue.size() > 1) {
        auto zero = queue.top();
        queue.pop();
        auto one = queue.top();
        queue.pop();
        queue.push(std::make_shared<Node>(Node { zero->weight + one->weight, -1, zero, one }));
    }
    // Inner nodes numbered breadth first from the root; leaf j is L - 1 + j.
    const auto leaf_count = static_cast<std::uint32_t>(leaf_values_.size());
    std::vector<std::pair<std::shared_ptr<Node>, std::string>> inner;
    // A lone leaf is itself the root: its code is empty and there are no children to write.
    if (queue.top()->leaf < 0)
        inner.emplace_back(queue.top(), "");
    else
        code_of_leaf_value_[leaf_values_[0]] = "";
    // Weights 5, 2 and 1 for leaves 0, 1 and 2 give children_ 1, 2, 4, 3 and the codes "1", "01"
    // and "00".
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // A copy, because emplace_back below may move the vector's elements.
        const auto [node, path] = inner[i];
        for (const auto& [child, bit] : { std::pair(node->zero, '0'), std::pair(node->one, '1') }) {
            if (child->leaf >= 0) {
                children_.push_back(leaf_count - 1 + static_cast<std::uint32_t>(child->leaf));
                code_of_leaf_value_[leaf_values_[static_cast<std::size_t>(child->leaf)]] = path + bit;
            } else {
                // The child's number is the index it is about to get in `inner`, so this must come
                // before the emplace_back.
                children_.push_back(static_cast<std::uint32_t>(inner.size()));
                inner.emplace_back(child, path + bit);
            }
        }
    }
}

void Value_coder_writer::write_parameter(Bit_writer& out, std::uint64_t value) const
{
    out.varint(value, 5);
}

void Value_coder_writer::write_header(Bit_writer& out) const
{
    out.bit(options_.repeat);
    for (const auto& parameter : { options_.special, options_.base, options_.multiplier }) {
        out.bit(parameter.has_value());
        if (parameter)
            write_parameter(out, *parameter & mask_of(width_));
    }
    out.bit(options_.table == Table::none);
    const auto leaf_count = static_cast<std::uint32_t>(leaf_values_.size());
    unsigned leaf_width = 0;
    for (std::uint32_t value : leaf_values_)
        leaf_width = std::max(leaf_width, bit_length(value));
    if (form_ == Form::array32) {
        out.uint32(leaf_count);
        out.uint32(leaf_width);
    } else {
        out.varint(leaf_count, 5);
        out.varint(leaf_width, 5);
    }
    // L leaves make L - 1 inner nodes, so the largest child number is (L - 1) + (L - 1). One leaf
    // gives width 0.
    const unsigned index_width = bit_length(2 * (leaf_count - 1));
    for (std::uint32_t child : children_)
        out.bits(child, static_cast<int>(index_width));
    for (std::uint32_t value : leaf_values_)
        out.bits(value, static_cast<int>(leaf_width));
    if (options_.table == Table::none)
        return;
    out.varint(table_.size(), 5);
    const bool integers = options_.table == Table::integers;
    if (form_ == Form::array32)
        out.bit(integers);
    if (integers) {
        for (std::uint32_t symbol : table_)
            out.varint(symbol, 5);
        return;
    }
    std::uint64_t total = 0;
    for (std::uint32_t symbol : table_)
        total += (bit_length(symbol) + 7) / 8;
    out.varint(total, 5);
    // Lengths are stored as a sign bit and the difference from the one before: symbols 13 and 3
    // have lengths 4 and 2, written as +4 and -2, each followed by the symbol's bits.
    int length = 0;
    for (std::uint32_t symbol : table_) {
        const int next = static_cast<int>(bit_length(symbol));
        out.bit(next < length);
        out.varint(static_cast<std::uint64_t>(next < length ? length - next : next - length), 5);
        length = next;
        out.bits(symbol, length);
    }
}

void Value_coder_writer::write_value(Bit_writer& out, std::uint64_t value)
{
    value &= mask_of(width_);
    if (options_.repeat) {
        out.bit(value == previous_);
        if (value == previous_)
            return;
    }
    // The subtraction may wrap below zero; symbol_of cuts it to the value width.
    const Symbol symbol = symbol_of(value - options_.base.value_or(previous_), width_);
    const std::uint32_t leaf_value = table_.empty()
        ? symbol.symbol
        : static_cast<std::uint32_t>(std::find(table_.begin(), table_.end(), symbol.symbol) - table_.begin());
    // A symbol that was not planned has no code, and at() throws std::out_of_range.
    for (char bit : code_of_leaf_value_.at(leaf_value))
        out.bit(bit == '1');
    out.bits(symbol.extra, static_cast<int>(symbol.extra_width));
    previous_ = value;
}
