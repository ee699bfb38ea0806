#include "geodatabase/names/hex_text.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Every stored GUID of a row read is parsed here: its digits are read
// sixteen at a time in the compilers' portable vector types, where a table
// look-up per digit cost several times as much.
using Characters = std::uint8_t __attribute__((vector_size(16)));
using Character_pairs = std::uint16_t __attribute__((vector_size(16)));
using Character_halves = std::uint64_t __attribute__((vector_size(16)));
using Eight_bytes = std::uint8_t __attribute__((vector_size(8)));

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a group's first character is its lowest byte");

// Up to eight characters in one word, the first in its lowest byte.
std::uint64_t load_characters(const char* text, std::size_t count)
{
    std::uint64_t word = 0;
    std::memcpy(&word, text, count);
    return word;
}

// The 8 bytes of 16 digits in either case, the first 8 characters in first
// and the others in second; false when a character is no digit.
bool decode_sixteen_digits(std::uint64_t first, std::uint64_t second, std::uint8_t* out)
{
    const Characters characters = reinterpret_cast<Characters>(Character_halves { first, second });
    // Below '0' and below 'a' wrap to large values, so one unsigned test per
    // range.
    const Characters decimal = characters - '0';
    const Characters letter = (characters | 0x20) - 'a';
    const auto is_decimal = reinterpret_cast<Characters>(decimal <= 9);
    const auto is_letter = reinterpret_cast<Characters>(letter <= 5);
    const Characters values = (decimal & is_decimal) | ((letter + 10) & is_letter);
    // Each pair of digits is one 16-bit lane, its first (high) digit in the
    // low byte: lane << 4 | lane >> 8 holds the pair's byte in its low byte.
    Character_pairs pairs = reinterpret_cast<Character_pairs>(values);
    pairs = (pairs << 4) | (pairs >> 8);
    const Eight_bytes bytes = __builtin_convertvector(pairs, Eight_bytes);
    std::memcpy(out, &bytes, sizeof bytes);
    const auto digits = reinterpret_cast<Character_halves>(is_decimal | is_letter);
    return (digits[0] & digits[1]) == ~std::uint64_t(0);
}

// The bytes of 32 digits laid out with dashes after bytes 4, 6, 8 and 10
// when dashed (36 characters, else 32, all readable); false when a character
// is out of place, the bytes then undefined.
bool parse_guid_digits(const char* text, bool dashed, Guid& guid)
{
    std::uint64_t groups[4];
    if (dashed) {
        if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
            return false;
        groups[0] = load_characters(text, 8);
        groups[1] = load_characters(text + 9, 4) | load_characters(text + 14, 4) << 32;
        groups[2] = load_characters(text + 19, 4) | load_characters(text + 24, 4) << 32;
        groups[3] = load_characters(text + 28, 8);
    } else {
        for (std::size_t i = 0; i < 4; ++i)
            groups[i] = load_characters(text + 8 * i, 8);
    }
    const bool front = decode_sixteen_digits(groups[0], groups[1], guid.data());
    return decode_sixteen_digits(groups[2], groups[3], guid.data() + 8) && front;
}

} // namespace

char hex_digit(int value)
{
    if (value >= 0 && value <= 9)
        return static_cast<char>('0' + value);
    if (value >= 10 && value <= 15)
        return static_cast<char>('A' + value - 10);
    return 'F';
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    raise<Common::Invalid_argument_exception>();
}

std::string guid_to_string(const Guid& guid, bool braced)
{
    std::string text;
    text.reserve(38);
    if (braced)
        text += '{';
    for (std::size_t i = 0; i < guid.size(); ++i) {
        text += hex_digit(guid[i] >> 4);
        text += hex_digit(guid[i] & 0x0F);
        if (braced && (i == 3 || i == 5 || i == 7 || i == 9))
            text += '-';
    }
    if (braced)
        text += '}';
    return text;
}

std::optional<Guid> guid_from_string(std::string_view text)
{
    // Every stored GUID is read through here, most of them in the braced form
    // the engine writes: the three plain forms are read directly, anything
    // else by Boost's parser, which decides what else counts as a GUID.
    Guid guid;
    const bool braced = text.size() == 38 && text.front() == '{' && text.back() == '}';
    const bool dashed = braced || text.size() == 36;
    if ((dashed || text.size() == 32) && parse_guid_digits(text.data() + (braced ? 1 : 0), dashed, guid))
        return guid;
    try {
        const boost::uuids::uuid uuid = boost::uuids::string_generator()(text.begin(), text.end());
        std::copy(uuid.begin(), uuid.end(), guid.begin());
        return guid;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::string bytes_to_hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += hex_digit(b >> 4);
        text += hex_digit(b & 0x0F);
    }
    return text;
}

std::vector<std::uint8_t> hex_to_bytes(const std::string& text)
{
    // A last digit without its pair would be read together with whatever
    // follows the text.
    if (text.size() % 2 != 0)
        raise<Common::Invalid_argument_exception>();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>((hex_value(text[i]) << 4) | hex_value(text[i + 1])));
    return bytes;
}

} // namespace Vexa_runtimecore::Geodatabase
