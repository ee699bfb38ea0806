/*
 * Writes integer and text arrays as a count followed by coded content. Integers are widened to 64
 * bits and go through one Value_coder_writer, which sees the whole array before the first bit of
 * its header is written. Texts are joined into one byte string, stored plainly or as literals and
 * back references whose distances and lengths have a coder each.
 */
#include "coded_array_writer.h"

#include <algorithm>

namespace {

// An empty array still gets its value header after the count, unlike an empty text array, which
// ends at the count.
template <typename T>
void write_values(Bit_writer& out, const std::vector<T>& values, const Value_coder_writer::Options& options,
    int count_width, Value_coder_writer::Form form)
{
    out.varint(values.size(), count_width);
    const std::vector<std::uint64_t> wide(values.begin(), values.end());
    Value_coder_writer coder(form, options, wide);
    coder.write_header(out);
    for (std::uint64_t value : wide)
        coder.write_value(out, value);
}

struct Token
{
    std::uint8_t literal;
    std::uint32_t distance; // 0: a literal
    std::uint32_t length;
};

// Greedy back references of 3 bytes or more within 300 bytes; overlapping
// ones (distance below length) included.
std::vector<Token> dictionary_tokens(const std::string& bytes)
{
    // "aaaaa" becomes the literal 'a' and one reference of distance 1 and length 4, which reads
    // bytes it has itself produced.
    std::vector<Token> tokens;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t best_length = 0;
        std::size_t best_distance = 0;
        for (std::size_t distance = 1; distance <= std::min<std::size_t>(at, 300); ++distance) {
            std::size_t length = 0;
            while (at + length < bytes.size() && bytes[at + length] == bytes[at + length - distance])
                ++length;
            // Strictly longer, so among equal matches the nearest one wins.
            if (length > best_length) {
                best_length = length;
                best_distance = distance;
            }
        }
        // Matches of 1 or 2 bytes go out as literals.
        if (best_length >= 3) {
            tokens.push_back({ 0, static_cast<std::uint32_t>(best_distance), static_cast<std::uint32_t>(best_length) });
            at += best_length;
        } else {
            tokens.push_back({ static_cast<std::uint8_t>(bytes[at]), 0, 0 });
            ++at;
        }
    }
    return tokens;
}

void write_dictionary_coded(Bit_writer& out, const std::string& bytes)
{
    const std::vector<Token> tokens = dictionary_tokens(bytes);
    std::vector<std::uint64_t> distances;
    std::vector<std::uint64_t> lengths;
    for (const Token& token : tokens) {
        if (token.distance != 0) {
            distances.push_back(token.distance);
            lengths.push_back(token.length);
        }
    }
    // Real distances start at 1, so 0 is free to mark the end. It has to be planned, and planned
    // last, for its delta to have a code when it is written after the tokens.
    distances.push_back(0); // the end token
    using Form = Value_coder_writer::Form;
    Value_coder_writer distance_coder(Form::array32, {}, distances);
    // Stays empty when there are only literals; the coder then plans a single placeholder leaf.
    Value_coder_writer length_coder(Form::array32, {}, lengths);
    distance_coder.write_header(out);
    length_coder.write_header(out);
    // Each token starts with a flag bit: 0 for a literal byte, 1 for a distance and length. The
    // two coders advance only on references, in the order they were planned.
    for (const Token& token : tokens) {
        out.bit(token.distance != 0);
        if (token.distance == 0) {
            out.bits(token.literal, 8);
            continue;
        }
        distance_coder.write_value(out, token.distance);
        length_coder.write_value(out, token.length);
    }
    // The end token is flagged as a reference but has no length after its distance.
    out.bit(true);
    distance_coder.write_value(out, 0);
}

} // namespace

void write_coded_uint32_array(
    Bit_writer& out, const std::vector<std::uint32_t>& values, const Value_coder_writer::Options& options)
{
    write_values(out, values, options, 7, Value_coder_writer::Form::array32);
}

void write_coded_uint64_array(
    Bit_writer& out, const std::vector<std::uint64_t>& values, const Value_coder_writer::Options& options)
{
    write_values(out, values, options, 15, Value_coder_writer::Form::array64);
}

void write_coded_text_array(Bit_writer& out, const std::vector<std::u16string>& texts, bool compressed)
{
    out.varint(texts.size(), 7);
    if (texts.empty())
        return;
    std::string bytes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (char16_t unit : texts[i] + (i % 2 ? u'\n' : u'\0'))
            append_le(bytes, unit, 2);
    }
    out.bit(compressed);
    // The size counts bytes with the terminators: "ab" and "c" make 5 units, so 10 bytes.
    out.varint(bytes.size(), compressed ? 5 : 7);
    if (compressed) {
        write_dictionary_coded(out, bytes);
        return;
    }
    for (char byte : bytes)
        out.bits(static_cast<std::uint8_t>(byte), 8);
}
