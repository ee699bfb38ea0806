/*
 * Builds a Row_value from one column of the current row: the column's value type picks the typed
 * reader, and that reader fetches the cell from the command.
 */
#include "geodatabase/values/Bound_row_value.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/values/Row_value.h"

namespace Vexa_runtimecore::Geodatabase {

Row_value Bound_row_value::to_value() const
{
    switch (value_type()) {
    case Value_type::int16:
        return Row_value(get_int16());
    case Value_type::int32:
        return Row_value(get_int32());
    // Field-only types collapse here: an object_id column gives an int64 value, a global_id column
    // a guid and an xml column a string, so the result's type() can differ from value_type().
    case Value_type::int64:
    case Value_type::object_id:
        return Row_value(get_int64());
    case Value_type::guid:
    case Value_type::global_id:
        return Row_value(get_guid());
    case Value_type::float32:
        return Row_value(get_float());
    case Value_type::float64:
        return Row_value(get_double());
    case Value_type::date:
        return Row_value(get_date());
    case Value_type::string:
    case Value_type::xml:
        return Row_value(get_string());
    case Value_type::blob:
        return Row_value(get_blob());
    case Value_type::geometry:
        return Row_value(get_geometry());
    // A raster column raises before its cell is read.
    case Value_type::raster:
        raise<Raster_not_supported_exception>();
    default:
        raise<Common::Internal_error_exception>();
    }
}

} // namespace Vexa_runtimecore::Geodatabase
