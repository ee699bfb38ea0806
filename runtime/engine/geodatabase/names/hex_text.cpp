#include "geodatabase/names/hex_text.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <stdexcept>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// A digit's value, or 16 for a character that is none.
constexpr std::array<std::uint8_t, 256> digit_values = [] {
    std::array<std::uint8_t, 256> values {};
    for (auto& value : values)
        value = 16;
    for (int c = '0'; c <= '9'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) {
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 10);
        values[static_cast<std::size_t>(c - 'A' + 'a')] = static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return values;
}();

// Where each byte's two digits stand in the dashed form.
constexpr std::array<std::uint8_t, 16> dashed_offsets = { 0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34 };

// The bytes of 32 digits laid out with dashes after bytes 4, 6, 8 and 10
// when dashed (36 characters, else 32, all readable); false when a character
// is out of place, the bytes then undefined. Every digit is read without a
// branch: every stored GUID of a row read comes here.
bool parse_guid_digits(const char* text, bool dashed, Guid& guid)
{
    if (dashed && (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-'))
        return false;
    unsigned wrong = 0;
    for (std::size_t i = 0; i < guid.size(); ++i) {
        const char* pair = text + (dashed ? dashed_offsets[i] : 2 * i);
        const std::uint8_t high = digit_values[static_cast<unsigned char>(pair[0])];
        const std::uint8_t low = digit_values[static_cast<unsigned char>(pair[1])];
        wrong |= high | low;
        guid[i] = static_cast<std::uint8_t>((high << 4) | low);
    }
    return wrong <= 15;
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
    if ((braced && parse_guid_digits(text.data() + 1, true, guid))
        || (text.size() == 36 && parse_guid_digits(text.data(), true, guid))
        || (text.size() == 32 && parse_guid_digits(text.data(), false, guid)))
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
