/*
 * Turns a geometry argument into its envelope, or sets the function's result and answers false.
 * The blob header gives the srid, the srid gives the spatial reference, and only then is the
 * envelope read from the blob, because the ST reader takes the reference as input. The
 * connection's is_geopackage flag picks the reader both times.
 */
#include "geodatabase/sql/read_geometry_envelope.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/sql/engine_error_text.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/gpkg_blob.h"
#include "geodatabase/sql/spatial_reference_lookup.h"
#include "geodatabase/sql/st_blob.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

bool read_geometry_envelope(sqlite3_context* context, sqlite3_value** arguments, int index, const char* function,
    bool null_gives_null, Index_envelope& envelope)
{
    envelope.set_empty();
    sqlite3_value* argument = arguments[index];
    const int type = sqlite3_value_type(argument);
    if (type == SQLITE_NULL) {
        // The caller goes on with the empty envelope; its reference is not assigned on this path.
        if (!null_gives_null)
            return true;
        sqlite3_result_null(context);
        return false;
    }
    if (type != SQLITE_BLOB) {
        set_error(context, "Invalid argument " + std::to_string(index + 1) + " type, " + function);
        return false;
    }
    const auto* blob = static_cast<const std::uint8_t*>(sqlite3_value_blob(argument));
    const auto length = static_cast<std::size_t>(sqlite3_value_bytes(argument));
    // A zero-length blob also comes as a null pointer; only a null with a length means out of
    // memory. The empty blob then falls to the size checks below.
    if (blob == nullptr && length > 0) {
        sqlite3_result_error_nomem(context);
        return false;
    }
    auto& extension = *static_cast<Extension_context*>(sqlite3_user_data(context));
    const std::string invalid = std::string(function) + ": Invalid geometry type ";
    std::int32_t srid = 0;
    if (extension.is_geopackage) {
        Gpkg_header header;
        if (length < gpkg_blob_minimum_size || read_gpkg_header(blob, length, header) != 0) {
            set_error(context, invalid);
            return false;
        }
        srid = header.srs_id;
    } else {
        St_header header;
        // read_st_header gets no length, so the minimum size has to be tested before it.
        if (length < st_blob_minimum_size || read_st_header(blob, header) != 0) {
            set_error(context, invalid);
            return false;
        }
        srid = header.srid;
    }
    sqlite3* db = sqlite3_context_db_handle(context);
    const Spatial_reference_record* reference = nullptr;
    int status = 0;
    // Two outcomes are kept apart: rc is an SQLite failure, status the lookup's own. A status
    // other than not found is reported as 0.
    const int rc = lookup_spatial_reference(db, extension, extension.database_name, srid, reference, status);
    if (rc != SQLITE_OK) {
        report_sqlite_error(context, function, rc, 1);
        return false;
    }
    if (status != 0) {
        report_engine_error(context, function, status == engine_spatial_reference_not_found ? status : 0, 1);
        return false;
    }
    const int read = extension.is_geopackage ? gpkg_blob_envelope(blob, length, envelope)
                                             : st_blob_envelope(blob, length, *reference, envelope);
    if (read != 0) {
        set_error(context, invalid);
        return false;
    }
    envelope.reference = reference;
    return true;
}

} // namespace Vexa_runtimecore::Geodatabase
