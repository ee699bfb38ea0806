/*
 * Turns a GeoPackage geometry blob into a text listing by walking its WKB once from front to back.
 * The entry function reads the blob header, then a Dumper holds the read position, the end, the
 * current byte order and the current dimension count while its methods append to the caller's
 * text. Geometry dispatches on the type, and collections call it again for each member. Sizes are
 * tested against the bytes left before values are read, and the first nonzero status ends the
 * walk.
 */
#include "geodatabase/sql/gpkg_geometry_dump.h"

#include "geodatabase/sql/engine_error_text.h"
#include "geodatabase/sql/gpkg_blob.h"

#include <charconv>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Collections inside collections are followed this deep; deeper ones are
// malformed (and would exhaust the stack).
constexpr int max_depth = 32;

// Indexed by the WKB base type less one, so type 7, the collection, takes the last name.
constexpr const char* dump_type_names[] = { "POINT", "LINESTRING", "POLYGON", "MULTIPOINT", "MULTILINESTRING",
    "MULTIPOLYGON", "MULTIPOLYGONS" }; // spelled as published; do not correct
// Both arrays are indexed by the thousands of the WKB type. Type 3003 gives series 3 and base 3:
// "POLYGON ZM" with 4 doubles per point.
constexpr const char* series_suffixes[] = { "", " Z", " M", " ZM" };
constexpr std::size_t series_dimensions[] = { 2, 3, 3, 4 };

// Borrows the blob and the text, so both must outlive it. The position only moves forward, which
// makes one object good for one walk.
class Dumper
{
public:
    Dumper(const std::uint8_t* position, const std::uint8_t* end, std::string& text)
        : position_(position)
        , end_(end)
        , text_(text)
    { }

    // One geometry from its WKB header on; members of an empty geometry
    // are not read.
    int geometry(bool empty, int depth)
    {
        std::uint32_t type = 0;
        std::uint32_t count = 0;
        if (const int status = member_header(type, count))
            return status;
        const std::uint32_t series = type / 1000;
        const std::uint32_t base = type % 1000;
        // This has to come before the name lookups below, since base - 1 and series are used as
        // indexes.
        if (series > 3 || base < 1 || base > 7)
            return engine_unknown_geometry_type;
        text_ += dump_type_names[base - 1];
        text_ += series_suffixes[series];
        text_ += '\n';
        switch (base) {
        case 1:
            if (empty) {
                text_ += "EMPTY\n";
                // An empty point still carries its coordinates in WKB, so their bytes must be
                // present even though they are not listed.
                return remaining() >= 8 * dimensions_ ? 0 : engine_invalid_shape;
            }
            return coordinates(1);
        // Lines and polygons ignore the empty flag and go by their own count, which is read from
        // the data.
        case 2: {
            std::uint32_t points = 0;
            if (!read_count(points))
                return engine_invalid_shape;
            if (points == 0) {
                text_ += "EMPTY\n";
                return 0;
            }
            text_ += std::to_string(points) + " points\n";
            return coordinates(points);
        }
        case 3:
            return polygon();
        case 4:
            return multipoint(empty ? 0 : count);
        default:
            return members(empty ? 0 : count, depth);
        }
    }

private:
    // Reads a WKB header; its byte order and dimensions hold for what follows.
    int member_header(std::uint32_t& type, std::uint32_t& count)
    {
        bool little_endian = true;
        std::size_t header_length = 0;
        if (const int status = read_wkb_header(position_, end_, little_endian, type, count, header_length))
            return status;
        position_ += header_length;
        // Each member has its own header and overwrites these two. Nothing needs restoring
        // afterwards, because a parent reads no values of its own once its members have begun.
        little_endian_ = little_endian;
        const std::uint32_t series = type / 1000;
        // An unlisted series gets 2 so that the array is not read past its end; geometry then
        // refuses the type.
        dimensions_ = series <= 3 ? series_dimensions[series] : 2;
        return 0;
    }

    std::size_t remaining() const { return static_cast<std::size_t>(end_ - position_); }

    bool read_count(std::uint32_t& count)
    {
        if (remaining() < 4)
            return false;
        count = read_wkb_uint32(position_, little_endian_);
        position_ += 4;
        return true;
    }

    int coordinates(std::uint32_t points)
    {
        const std::size_t point_size = 8 * dimensions_;
        // Dividing avoids a product that could overflow with a huge count. With 50 bytes left and
        // 16 per XY point, 3 points fit and a count of 4 is refused before any is listed.
        if (remaining() / point_size < points)
            return engine_invalid_shape;
        for (std::uint32_t i = 0; i < points; ++i) {
            for (std::size_t d = 0; d < dimensions_; ++d) {
                if (d > 0)
                    text_ += ',';
                append_fixed(read_wkb_double(position_, little_endian_));
                position_ += 8;
            }
            text_ += '\n';
        }
        return 0;
    }

    int polygon()
    {
        std::uint32_t rings = 0;
        if (!read_count(rings))
            return engine_invalid_shape;
        if (rings == 0) {
            text_ += "EMPTY\n";
            return 0;
        }
        text_ += rings == 1 ? std::string("1 ring\n") : std::to_string(rings) + " rings\n";
        // A false ring count cannot run on for long: each ring takes at least the 4 bytes of its
        // point count, so the data soon runs out. A ring of 0 points is listed as such.
        for (std::uint32_t r = 0; r < rings; ++r) {
            std::uint32_t points = 0;
            if (!read_count(points))
                return engine_invalid_shape;
            text_ += std::to_string(points) + " points\n";
            if (const int status = coordinates(points))
                return status;
        }
        return 0;
    }

    // Members are listed as bare coordinate lines without a type name, unlike those of the other
    // multi types.
    int multipoint(std::uint32_t count)
    {
        if (count == 0) {
            text_ += "EMPTY\n";
            return 0;
        }
        text_ += std::to_string(count) + " points\n";
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t type = 0;
            std::uint32_t members = 0;
            if (const int status = member_header(type, members))
                return status;
            if (const int status = coordinates(1))
                return status;
        }
        return 0;
    }

    int members(std::uint32_t count, int depth)
    {
        if (count == 0) {
            text_ += "EMPTY\n";
            return 0;
        }
        // Tested after the empty case, so an empty collection at depth 32 is still listed while
        // one with members is refused.
        if (depth >= max_depth)
            return engine_invalid_shape;
        text_ += count == 1 ? std::string("1 Part\n") : std::to_string(count) + " Parts\n";
        for (std::uint32_t i = 0; i < count; ++i) {
            // The smallest member is a line or polygon with a count of 0: 5 header bytes and 4
            // count bytes.
            if (remaining() < 9)
                return engine_invalid_shape;
            // The blob's empty flag applies to the outermost geometry only, so members are passed
            // false.
            if (const int status = geometry(false, depth + 1))
                return status;
        }
        return 0;
    }

    // Writes 8 decimals whatever the locale, so 1.5 becomes 1.50000000. The result of to_chars has
    // no terminator, hence the append by range.
    void append_fixed(double value)
    {
        char buffer[400];
        // Room for the 309 digits of the largest double and the decimals.
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
        if (written.ec == std::errc())
            text_.append(buffer, written.ptr);
    }

    const std::uint8_t* position_;
    const std::uint8_t* end_;
    std::string& text_;
    bool little_endian_ = true;
    std::size_t dimensions_ = 2;
};

} // namespace

int dump_gpkg_geometry(const std::uint8_t* blob, std::size_t length, std::string& text)
{
    // Cleared first so that no earlier listing survives. After a failure the text may hold the
    // lines written up to that point, so callers should go by the status.
    text.clear();
    Gpkg_header header;
    if (const int status = read_gpkg_header(blob, length, header))
        return status;
    // Any of the flag bits 4 to 7 marks the geometry empty.
    const bool empty = (header.flags & 0xF0) != 0;
    Dumper dumper(blob + header.header_length, blob + length, text);
    return dumper.geometry(empty, 0);
}

} // namespace Vexa_runtimecore::Geodatabase
