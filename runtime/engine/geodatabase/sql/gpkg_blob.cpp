/*
 * Reads GeoPackage geometry blobs: a fixed header, an optional envelope, then the geometry as WKB.
 * read_gpkg_header checks and decodes the front part, and both the validity test and the envelope
 * query build on it. The envelope query takes the cheapest source that can answer, from the header
 * flags and header envelope to a point's own coordinates, and imports the whole geometry only when
 * these do not suffice. The header and the WKB each carry their own byte order, so the two must
 * not be mixed.
 */
#include "geodatabase/sql/gpkg_blob.h"

#include "geodatabase/sql/engine_error_text.h"

#include "common/errors/Exception.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/formats/byte_order.h"
#include "geometry/formats/wkb/Operator_import_from_WKB.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/Byte_buffer.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::size_t fixed_header_size = 8;
// Bytes taken by the envelope, indexed by its code from the flags: four doubles make 32, six make
// 48 and eight make 64.
constexpr std::size_t envelope_sizes[] = { 0, 32, 48, 48, 64 };
// One byte for the byte order, four for the type and four more, which hold the count in a
// multi-part geometry.
constexpr std::size_t wkb_header_size = 9;

// The types whose header is followed by a count of parts, in any of the four dimension series.
bool is_multi(std::uint32_t type)
{
    const std::uint32_t base = type % 1000;
    return type / 1000 <= 3 && base >= 4 && base <= 7;
}

bool is_iso_type(std::uint32_t type)
{
    const std::uint32_t base = type % 1000;
    return type / 1000 <= 3 && base >= 1 && base <= 7;
}

} // namespace

std::uint32_t read_wkb_uint32(const std::uint8_t* position, bool little_endian)
{
    return Geometry::Byte_order::read_uint32(position, little_endian);
}

double read_wkb_double(const std::uint8_t* position, bool little_endian)
{
    return Geometry::Byte_order::read_double(position, little_endian);
}

// Fills header only after the checks have passed, so a failing blob leaves it untouched. An
// extended geometry gets its own error code, apart from malformed blobs.
int read_gpkg_header(const std::uint8_t* blob, std::size_t length, Gpkg_header& header)
{
    if (length < gpkg_blob_minimum_size || blob[0] != 'G' || blob[1] != 'P' || blob[2] != 0)
        return engine_invalid_shape;
    const std::uint8_t flags = blob[3];
    if (flags & gpkg_flag_extended)
        return engine_invalid_entity_type;
    const unsigned envelope_code = (flags >> 1) & 0x07;
    // Codes 5 to 7 fit the three bits but have no entry in envelope_sizes, so they are refused
    // before the lookup.
    if (envelope_code > 4)
        return engine_invalid_shape;
    // Flags of 0x02 give envelope code 1, so the header is 8 + 32 = 40 bytes, the WKB starts at
    // offset 40 and the blob needs at least 49 bytes.
    const std::size_t header_length = fixed_header_size + envelope_sizes[envelope_code];
    if (length < header_length + wkb_header_size || blob[header_length] > 1)
        return engine_invalid_shape;
    const bool little_endian = (flags & gpkg_flag_little_endian) != 0;
    header.version = blob[2];
    header.flags = flags;
    header.is_empty = (flags & gpkg_flag_empty) != 0;
    header.srs_id = static_cast<std::int32_t>(read_wkb_uint32(blob + 4, little_endian));
    header.envelope.set_empty();
    header.has_envelope = envelope_code != 0;
    if (header.has_envelope) {
        // The envelope stores both x bounds before the y bounds. Z and M ranges that may follow
        // are skipped, but header_length counts them.
        header.envelope.min_x = read_wkb_double(blob + 8, little_endian);
        header.envelope.max_x = read_wkb_double(blob + 16, little_endian);
        header.envelope.min_y = read_wkb_double(blob + 24, little_endian);
        header.envelope.max_y = read_wkb_double(blob + 32, little_endian);
    }
    header.header_length = header_length;
    header.wkb_little_endian = blob[header_length] == 1;
    header.wkb_type = read_wkb_uint32(blob + header_length + 1, header.wkb_little_endian);
    return 0;
}

int read_wkb_header(const std::uint8_t* position, const std::uint8_t* end, bool& little_endian, std::uint32_t& type,
    std::uint32_t& count, std::size_t& header_length)
{
    if (end - position < 5 || position[0] > 1)
        return engine_invalid_shape;
    little_endian = position[0] == 1;
    type = read_wkb_uint32(position + 1, little_endian);
    // Other types have no count of parts here: they report one part and a header of 5 bytes, so
    // the caller continues right after the type.
    if (!is_multi(type)) {
        count = 1;
        header_length = 5;
        return 0;
    }
    if (end - position < 9)
        return engine_invalid_shape;
    count = read_wkb_uint32(position + 5, little_endian);
    header_length = 9;
    return 0;
}

// Judges the header and the outer WKB type only; the coordinates are not read. The two highest
// flag bits must be clear, and -1 is the lowest srs_id accepted.
int gpkg_blob_is_valid(const std::uint8_t* blob, std::size_t length)
{
    Gpkg_header header;
    if (read_gpkg_header(blob, length, header) != 0 || (header.flags & 0xC0) != 0)
        return 0;
    return header.srs_id >= -1 && is_iso_type(header.wkb_type) ? 1 : 0;
}

int gpkg_blob_envelope(const std::uint8_t* blob, std::size_t length, Index_envelope& envelope)
{
    // Set first, so the early returns for empty geometries and for failures leave an empty
    // envelope behind.
    envelope.set_empty();
    Gpkg_header header;
    if (const int status = read_gpkg_header(blob, length, header); status != 0)
        return status;
    if (header.is_empty)
        return 0;
    if (header.has_envelope) {
        envelope.min_x = header.envelope.min_x;
        envelope.max_x = header.envelope.max_x;
        envelope.min_y = header.envelope.min_y;
        envelope.max_y = header.envelope.max_y;
        return 0;
    }
    // A point, the most common geometry without a header envelope, is its
    // own envelope; NaN coordinates make it empty, as the importer has it.
    const std::size_t wkb_length = length - header.header_length;
    // The 21 bytes are 1 for the byte order, 4 for the type and 8 each for x and y. Z or M come
    // after these, so type 1001 is read the same way; a shorter point goes on to the importer.
    if (header.wkb_type % 1000 == 1 && header.wkb_type / 1000 <= 3 && wkb_length >= 21) {
        const std::uint8_t* coordinates = blob + header.header_length + 5;
        const double x = read_wkb_double(coordinates, header.wkb_little_endian);
        const double y = read_wkb_double(coordinates + 8, header.wkb_little_endian);
        if (!std::isnan(x) && !std::isnan(y)) {
            envelope.min_x = envelope.max_x = x;
            envelope.min_y = envelope.max_y = y;
        }
        return 0;
    }
    // The buffer takes its size as a 32-bit signed integer, so a longer WKB must be refused before
    // the cast.
    if (wkb_length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return engine_operation_failed;
    // Import errors and exhausted memory become a status here, so callers handle one kind of
    // failure. The envelope is assigned only after the last query has succeeded.
    try {
        // The importer reads the bytes only; the buffer does not own them.
        Geometry::Byte_buffer wkb(
            static_cast<std::int32_t>(wkb_length), const_cast<std::uint8_t*>(blob + header.header_length));
        const auto geometry = Geometry::Operator_import_from_WKB::local()->execute(0, 0, wkb, nullptr);
        if (!geometry)
            return engine_operation_failed;
        if (geometry->is_empty())
            return 0;
        Geometry::Envelope_2D box;
        geometry->query_envelope_2D(box);
        envelope.min_x = box.xmin;
        envelope.min_y = box.ymin;
        envelope.max_x = box.xmax;
        envelope.max_y = box.ymax;
        return 0;
    } catch (const Common::Exception&) {
        return engine_operation_failed;
    } catch (const std::bad_alloc&) {
        return engine_operation_failed;
    }
}

} // namespace Vexa_runtimecore::Geodatabase
