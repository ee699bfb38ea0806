#include "geodatabase/names/hex_text.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/geodatabase_errors.h"

namespace Vexa_runtimecore::Geodatabase {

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
