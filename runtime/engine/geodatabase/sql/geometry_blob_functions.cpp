/*
 * Answers SQL questions about one geometry blob: validity, emptiness, reference id, type, extent
 * and a readable dump. The connection's Extension_context decides whether the header and validity
 * functions read a blob as GeoPackage or as the other format, and read_header reduces both to the
 * same few facts. The helpers set the SQL result themselves when they return false, so their
 * callers simply return. The check and dump functions read GeoPackage blobs whatever the
 * connection's format.
 */
#include "geodatabase/sql/geometry_blob_functions.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/sql/engine_error_text.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/geometry_type_code.h"
#include "geodatabase/sql/gpkg_blob.h"
#include "geodatabase/sql/gpkg_geometry_dump.h"
#include "geodatabase/sql/read_geometry_envelope.h"
#include "geodatabase/sql/spatial_reference_lookup.h"
#include "geodatabase/sql/st_blob.h"

#include "common/text/utf_text.h"

#include <sqlite3.h>

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The cast is unchecked, so a function that reaches this must be registered with an
// Extension_context as its user data.
Extension_context& extension_of(sqlite3_context* context)
{
    return *static_cast<Extension_context*>(sqlite3_user_data(context));
}

// What the header functions read of either blob format.
struct Header_facts
{
    bool is_empty = false;
    std::int32_t srid = 0;
    int type_code = 0;
};

// The blob argument of a one-argument function: false after NULL, a wrong
// type or out of memory has been set as the result.
bool blob_argument(sqlite3_context* context, sqlite3_value* value, const char* function, const std::uint8_t*& blob,
    std::size_t& length)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(context);
        return false;
    }
    if (type != SQLITE_BLOB) {
        set_error(context, std::string("Invalid argument type, ") + function);
        return false;
    }
    blob = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
    length = static_cast<std::size_t>(sqlite3_value_bytes(value));
    // SQLite gives a null pointer for an empty blob as well, so only null with a length above 0
    // means out of memory. An empty blob passes on as null and 0.
    if (blob == nullptr && length > 0) {
        sqlite3_result_error_nomem(context);
        return false;
    }
    return true;
}

// The header of the blob argument; false after the result has been set.
bool read_header(sqlite3_context* context, sqlite3_value* value, const char* function, Header_facts& facts)
{
    const std::uint8_t* blob = nullptr;
    std::size_t length = 0;
    if (!blob_argument(context, value, function, blob, length))
        return false;
    bool read = false;
    if (extension_of(context).is_geopackage) {
        Gpkg_header header;
        // The header must be read before the facts are taken from it. They are filled even when
        // reading fails, so callers use them only after true.
        read = read_gpkg_header(blob, length, header) == 0;
        facts = { header.is_empty, header.srs_id, geometry_type_code_from_wkb(header.wkb_type) };
    } else {
        St_header header;
        // read_st_header gets no length, so the size test has to come first; it also keeps an
        // empty blob's null pointer from being read.
        read = length >= st_header_size && read_st_header(blob, header) == 0;
        facts = { header.entity == 0, header.srid, header.type_code };
    }
    if (!read)
        set_error(context, std::string("Invalid geometry type ") + function);
    return read;
}

// The order must match the values array in extent, which is indexed by these enumerators.
enum class Extent { min_x, max_x, min_y, max_y };

void extent(sqlite3_context* context, sqlite3_value** argv, const char* function, Extent which)
{
    Index_envelope envelope;
    if (!read_geometry_envelope(context, argv, 0, function, true, envelope))
        return;
    // An empty geometry has no bounds, so the answer is NULL rather than a number.
    if (envelope.is_empty()) {
        sqlite3_result_null(context);
        return;
    }
    // Extent::min_y has the value 2 and picks the third entry, envelope.min_y.
    const double values[] = { envelope.min_x, envelope.max_x, envelope.min_y, envelope.max_y };
    sqlite3_result_double(context, values[static_cast<int>(which)]);
}

} // namespace

// Unlike the other functions here it raises no error for a wrong type: NULL counts as valid and
// gives 1, while a number or a text gives 0.
void st_is_valid(sqlite3_context* context, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type != SQLITE_BLOB) {
        sqlite3_result_int(context, type == SQLITE_NULL ? 1 : 0);
        return;
    }
    const auto* blob = static_cast<const std::uint8_t*>(sqlite3_value_blob(argv[0]));
    const auto length = static_cast<std::size_t>(sqlite3_value_bytes(argv[0]));
    if (blob == nullptr && length > 0) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // The GeoPackage check answers with an int, and anything but 1 counts as invalid.
    const bool valid
        = extension_of(context).is_geopackage ? gpkg_blob_is_valid(blob, length) == 1 : st_blob_is_valid(blob, length);
    sqlite3_result_int(context, valid ? 1 : 0);
}

void st_is_empty(sqlite3_context* context, int, sqlite3_value** argv)
{
    Header_facts facts;
    if (read_header(context, argv[0], "ST_IsEmpty", facts))
        sqlite3_result_int(context, facts.is_empty ? 1 : 0);
}

void st_srid(sqlite3_context* context, int, sqlite3_value** argv)
{
    Header_facts facts;
    if (read_header(context, argv[0], "ST_SRID", facts))
        sqlite3_result_int(context, facts.srid);
}

// The type code comes from the header alone; SQLite is told to copy the name, so it need not
// outlive the call.
void st_geometry_type(sqlite3_context* context, int, sqlite3_value** argv)
{
    Header_facts facts;
    if (read_header(context, argv[0], "ST_GeometryType", facts))
        sqlite3_result_text(context, geometry_type_code_name(facts.type_code), -1, SQLITE_TRANSIENT);
}

void st_min_x(sqlite3_context* context, int, sqlite3_value** argv)
{
    extent(context, argv, "ST_MinX", Extent::min_x);
}

void st_max_x(sqlite3_context* context, int, sqlite3_value** argv)
{
    extent(context, argv, "ST_MaxX", Extent::max_x);
}

void st_min_y(sqlite3_context* context, int, sqlite3_value** argv)
{
    extent(context, argv, "ST_MinY", Extent::min_y);
}

void st_max_y(sqlite3_context* context, int, sqlite3_value** argv)
{
    extent(context, argv, "ST_MaxY", Extent::max_y);
}

// Answers NULL when nothing is wrong and otherwise a text that describes the problem. An
// unreadable header is thus a normal text result, while a wrong argument type or a failed query is
// an SQL error.
void check_gpkg_geometry(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::uint8_t* blob = nullptr;
    std::size_t length = 0;
    if (!blob_argument(context, argv[0], "CheckGpkgGeometry", blob, length))
        return;
    Gpkg_header header;
    if (read_gpkg_header(blob, length, header) != 0) {
        sqlite3_result_text(context, "Invalid geometry type", -1, SQLITE_STATIC);
        return;
    }
    Extension_context& extension = extension_of(context);
    const Spatial_reference_record* reference = nullptr;
    int status = 0;
    // Two outcomes come back: rc tells whether the SQLite work succeeded, status what the lookup
    // says about the srs_id. Status means something only once rc is SQLITE_OK, so rc is tested
    // first.
    const int rc = lookup_spatial_reference(
        sqlite3_context_db_handle(context), extension, extension.database_name, header.srs_id, reference, status);
    if (rc != SQLITE_OK) {
        report_sqlite_error(context, "CheckGpkgGeometry", rc, 1);
        return;
    }
    if (status == 0) {
        sqlite3_result_null(context);
        return;
    }
    std::string text;
    engine_error_text(status, &text);
    // The text is local, so SQLite must take its own copy.
    sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A nonzero status becomes an SQL error that carries the engine's code, and a dump that succeeds
// without text gives NULL.
void dump_gpkg_geometry_function(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::uint8_t* blob = nullptr;
    std::size_t length = 0;
    if (!blob_argument(context, argv[0], "DumpGpkgGeometry", blob, length))
        return;
    std::string text;
    if (const int status = dump_gpkg_geometry(blob, length, text)) {
        report_engine_error(context, "DumpGpkgGeometry", status, 1);
        return;
    }
    if (text.empty()) {
        sqlite3_result_null(context);
        return;
    }
    // The dump is converted from UTF-8 and passed with its length in bytes, two for each unit.
    const std::u16string units = Common::utf8_to_utf16(text);
    sqlite3_result_text16(context, units.data(), static_cast<int>(units.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

} // namespace Vexa_runtimecore::Geodatabase
