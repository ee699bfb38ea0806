/*
 * Decodes little-endian numbers and length-prefixed text while moving forward through a byte
 * vector. The reads all go through take, which checks the bounds and advances the position, so a
 * short file ends in an exception. The vector is held by pointer and must outlive the reader.
 */
#include "geocoding/configuration/Section_reader.h"

#include "geocoding/common/Geocode_exceptions.h"

#include "common/text/utf_text.h"

#include <cstring>

namespace Vexa_runtimecore::Geocoding {

void throw_malformed()
{
    throw Unsupported_file_format_exception();
}

// Turns a 1-based number into an index: with three entries, 3 gives 2, while 0 and 4 throw.
// Callers for whom 0 means none must test for it first.
std::size_t checked_reference(std::uint32_t number, std::size_t size)
{
    if (number == 0 || number > size)
        throw_malformed();
    return number - 1;
}

Section_reader::Section_reader(const std::vector<std::uint8_t>& bytes, std::size_t position)
    : bytes_(&bytes)
    , position_(position)
{
    // A position equal to the size is accepted; the first read then fails.
    if (position > bytes.size())
        throw_malformed();
}

const std::uint8_t* Section_reader::take(std::size_t n)
{
    if (n > remaining())
        throw_malformed();
    const std::uint8_t* at = bytes_->data() + position_;
    position_ += n;
    return at;
}

std::uint8_t Section_reader::u8()
{
    return *take(1);
}

std::uint16_t Section_reader::u16()
{
    const std::uint8_t* at = take(2);
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::uint32_t Section_reader::u32()
{
    const std::uint8_t* at = take(4);
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8
        | static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint64_t Section_reader::u64()
{
    // Read in its own statement because the operands of | have no fixed order of evaluation.
    const std::uint64_t low = u32();
    return low | static_cast<std::uint64_t>(u32()) << 32;
}

double Section_reader::f32()
{
    const std::uint32_t bits = u32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string Section_reader::narrow_text()
{
    const std::uint16_t n = u16();
    const std::uint8_t* at = take(n);
    return std::string(reinterpret_cast<const char*>(at), n);
}

std::u16string Section_reader::wide_text()
{
    return Common::utf8_to_wide(narrow_text());
}

std::uint16_t Section_reader::count(std::size_t least_item_bytes)
{
    const std::uint16_t n = u16();
    // Nine-byte items counted as 4 need 36 bytes left, so an impossible count fails before the
    // caller loops over it.
    if (static_cast<std::size_t>(n) * least_item_bytes > remaining())
        throw_malformed();
    return n;
}

} // namespace Vexa_runtimecore::Geocoding
