/*
 * Answers a spatial MATCH by comparing boxes only, never the exact shapes. shapefile_match takes
 * the filter's envelopes from SQLite's auxiliary data or has decode_filter_envelopes make them,
 * reads the record's box with shape_envelope, and stops at the first filter envelope that
 * intersects it. An empty envelope stands for "nothing to compare" on both sides and never
 * matches. Exceptions end in shapefile_match, since they must not pass through SQLite's C code.
 */
#include "geodatabase/shapefile/shapefile_match.h"

#include "geodatabase/shapefile/shapefile_bytes.h"

#include "common/errors/Exception.h"
#include "common/text/base64.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
#include "geometry/operators/Byte_buffer.h"
#include "geometry/topology_operators/relational/Operator_intersects.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

bool is_point_type(std::int32_t type)
{
    return type == 1 || type == 9 || type == 11 || type == 21;
}

// The destructor SQLite calls for the auxiliary data; its type must be the one shapefile_match
// hands over.
void delete_envelopes(void* envelopes)
{
    delete static_cast<std::vector<Geometry::Envelope>*>(envelopes);
}

} // namespace

std::vector<Geometry::Envelope> decode_filter_envelopes(std::string_view text)
{
    std::vector<Geometry::Envelope> envelopes;
    const auto importer = Geometry::Operator_import_from_vexa_shape::local();
    // Runs at least once and adds one envelope for each piece, so an empty text gives one empty
    // envelope and "A||B" gives three, the middle one empty.
    for (std::size_t start = 0;;) {
        const std::size_t bar = text.find('|', start);
        const std::string_view piece = text.substr(start, bar == std::string_view::npos ? text.npos : bar - start);
        std::string bytes = Common::base64_decode(piece);
        // Byte_buffer takes its size as an int32, so a longer piece is refused before the cast
        // could change its length.
        if (bytes.size() > std::size_t(std::numeric_limits<std::int32_t>::max()))
            throw std::length_error("filter text too long");
        Geometry::Byte_buffer buffer(
            static_cast<std::int32_t>(bytes.size()), reinterpret_cast<std::uint8_t*>(bytes.data()));
        std::shared_ptr<Geometry::Geometry> geometry;
        if (!bytes.empty())
            geometry = importer->execute(0, 3077, buffer, nullptr);
        // The cast of a null pointer is null, so a piece without bytes and a geometry that is not
        // an envelope both end in the empty envelope below.
        if (const auto* found = dynamic_cast<const Geometry::Envelope*>(geometry.get()))
            envelopes.emplace_back(*found);
        else
            envelopes.emplace_back();
        if (bar == std::string_view::npos)
            return envelopes;
        start = bar + 1;
    }
}

Geometry::Envelope shape_envelope(const std::uint8_t* bytes, std::size_t size)
{
    Geometry::Envelope envelope;
    if (bytes == nullptr || size < 4)
        return envelope;
    const std::int32_t type = Shape_file::read_little_int32(bytes);
    if (type == 0)
        return envelope;
    double box[4];
    if (is_point_type(type)) {
        // The type takes 4 bytes, x and y 8 each: 4 + 16 = 20. The point becomes a box of no width
        // or height.
        if (size < 20)
            return envelope;
        box[0] = box[2] = Shape_file::read_little_double(bytes + 4);
        box[1] = box[3] = Shape_file::read_little_double(bytes + 12);
    } else {
        // Four doubles follow the type, 4 + 32 = 36 bytes, in the order min x, min y, max x, max
        // y.
        if (size < 36)
            return envelope;
        for (int i = 0; i < 4; ++i)
            box[i] = Shape_file::read_little_double(bytes + 4 + 8 * i);
    }
    // One NaN or infinite bound discards the whole box, so the record matches no filter.
    for (const double bound : box)
        if (!std::isfinite(bound))
            return envelope;
    envelope.set_coords(box[0], box[1], box[2], box[3]);
    return envelope;
}

void shapefile_match(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // Returning without setting a result gives SQL NULL; a miss further down ends the same way.
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    try {
        // Decoded once per statement for a constant filter text: SQLite keeps
        // the envelopes as the argument's auxiliary data, which it may also
        // drop at once, so a fresh decoding is handed over only after use.
        std::unique_ptr<std::vector<Geometry::Envelope>> decoded;
        const auto* envelopes = static_cast<const std::vector<Geometry::Envelope>*>(sqlite3_get_auxdata(context, 0));
        if (envelopes == nullptr) {
            // The text is asked for before its length, because the call may convert the value and
            // so change its byte count.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            const auto length = static_cast<std::size_t>(sqlite3_value_bytes(argv[0]));
            // The filter is decoded before the shape is looked at, so a damaged filter text raises
            // an error even for a record with an empty shape.
            decoded = std::make_unique<std::vector<Geometry::Envelope>>(
                decode_filter_envelopes(std::string_view(text == nullptr ? "" : text, length)));
            envelopes = decoded.get();
        }
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(argv[1]));
        const Geometry::Envelope shape
            = shape_envelope(bytes, static_cast<std::size_t>(std::max(sqlite3_value_bytes(argv[1]), 0)));
        bool hit = false;
        if (!shape.is_empty()) {
            // Looked up once: the factory's instance lives as long as the
            // process.
            static const auto& intersects
                = *new std::shared_ptr<Geometry::Operator_intersects>(Geometry::Operator_intersects::local());
            for (const Geometry::Envelope& filter : *envelopes)
                if (!filter.is_empty() && intersects->execute(filter, shape, nullptr, nullptr)) {
                    hit = true;
                    break;
                }
        }
        // release passes ownership to SQLite. If anything above throws, decoded still owns the
        // envelopes and frees them.
        if (decoded != nullptr)
            sqlite3_set_auxdata(context, 0, decoded.release(), delete_envelopes);
        if (hit)
            sqlite3_result_int(context, 1);
    } catch (const std::bad_alloc&) {
        // bad_alloc has its own handler ahead of std::exception, its base, so that SQLite reports
        // out of memory and no message text has to be built.
        sqlite3_result_error_nomem(context);
    } catch (const Common::Exception& error) {
        const std::string text = "MATCH: " + (error.message().empty() ? std::string(error.what()) : error.message());
        // SQLite copies the message, so the local string may end with this block.
        sqlite3_result_error(context, text.c_str(), -1);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

} // namespace Vexa_runtimecore::Geodatabase
