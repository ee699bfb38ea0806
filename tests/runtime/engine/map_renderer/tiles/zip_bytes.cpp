/*
 * Lays out a zip archive in memory, with append16() and append32() adding each field at the end in
 * little-endian order. The constructor notes where each record starts, so that tests can overwrite
 * a field with put16() or put32() at a noted offset plus the field's place in its record.
 */
#include "zip_bytes.h"

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

namespace {

void append16(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8);
}

// 0x04034b50 comes out as the bytes 50 4b 03 04, which begin with "PK".
void append32(std::string& out, std::uint32_t value)
{
    append16(out, static_cast<std::uint16_t>(value & 0xffff));
    append16(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

// One entry "a" holding "xyz" takes 30 + 1 + 3 = 34 bytes, so the directory starts at 34. Its
// record takes 46 + 1, which puts end_offset at 81; the end record adds 22.
Zip_bytes::Zip_bytes(const std::vector<std::pair<std::string, std::string>>& entries)
{
    for (const auto& [name, data] : entries) {
        local_offsets.push_back(bytes.size());
        append32(bytes, 0x04034b50);
        append16(bytes, 20);
        append16(bytes, 0); // flags
        append16(bytes, 0); // stored
        append32(bytes, 0); // time and date
        append32(bytes, 0); // CRC, not checked by the reader
        append32(bytes, static_cast<std::uint32_t>(data.size()));
        append32(bytes, static_cast<std::uint32_t>(data.size()));
        append16(bytes, static_cast<std::uint16_t>(name.size()));
        append16(bytes, 0);
        bytes += name;
        bytes += data;
    }
    const std::size_t directory_offset = bytes.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [name, data] = entries[i];
        central_offsets.push_back(bytes.size());
        append32(bytes, 0x02014b50);
        append16(bytes, 20);
        append16(bytes, 20);
        append16(bytes, 0);
        append16(bytes, 0);
        append32(bytes, 0);
        append32(bytes, 0);
        append32(bytes, static_cast<std::uint32_t>(data.size()));
        append32(bytes, static_cast<std::uint32_t>(data.size()));
        append16(bytes, static_cast<std::uint16_t>(name.size()));
        // Lengths of the extra field and comment, disk number, then internal and external
        // attributes.
        append16(bytes, 0);
        append16(bytes, 0);
        append16(bytes, 0);
        append16(bytes, 0);
        append32(bytes, 0);
        // Points back to the local record, so the local records have to be written first.
        append32(bytes, static_cast<std::uint32_t>(local_offsets[i]));
        bytes += name;
    }
    end_offset = bytes.size();
    append32(bytes, 0x06054b50);
    append16(bytes, 0);
    append16(bytes, 0);
    // Entries on this disk, then in total.
    append16(bytes, static_cast<std::uint16_t>(entries.size()));
    append16(bytes, static_cast<std::uint16_t>(entries.size()));
    append32(bytes, static_cast<std::uint32_t>(end_offset - directory_offset));
    append32(bytes, static_cast<std::uint32_t>(directory_offset));
    append16(bytes, 0);
}

// Overwrites in place, so the noted offsets stay true. Both bytes must lie inside the archive, as
// the index isn't checked.
void Zip_bytes::put16(std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void Zip_bytes::put32(std::size_t at, std::uint32_t value)
{
    put16(at, static_cast<std::uint16_t>(value & 0xffff));
    put16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
