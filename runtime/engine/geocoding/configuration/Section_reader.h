#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Little-endian values of a configuration file held in memory. Every read is
// checked against the bytes left: a short file is a malformed file
// (Unsupported_file_format_exception), never a value made of garbage.
class Section_reader
{
public:
    // The position must lie inside the bytes, which outlive the reader.
    Section_reader(const std::vector<std::uint8_t>& bytes, std::size_t position);

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    // A float32 widened to a double.
    double f32();
    // A uint16 byte count, then the bytes as stored.
    std::string narrow_text();
    // A narrow text holding UTF-8, decoded with malformed sequences dropped.
    std::u16string wide_text();
    // A uint16 item count, refused when that many items of at least
    // `least_item_bytes` each cannot fit in the bytes left, so a count never
    // sizes an allocation beyond the file.
    std::uint16_t count(std::size_t least_item_bytes);

    std::size_t remaining() const { return bytes_->size() - position_; }

private:
    const std::uint8_t* take(std::size_t n);

    const std::vector<std::uint8_t>* bytes_;
    std::size_t position_;
};

// Throws Unsupported_file_format_exception.
[[noreturn]] void throw_malformed();
// The 0-based index of a 1-based number of the file that must name one of
// `size` items; 0 or a number past the end is malformed.
std::size_t checked_reference(std::uint32_t number, std::size_t size);

} // namespace Vexa_runtimecore::Geocoding
