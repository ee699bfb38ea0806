/*
 * Turns one geodatabase value into the variant a label expression works on, picking the getter
 * that matches the value's type.
 */
#include "map_renderer/features/label_value.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Exception.h"
#include "geodatabase/values/Row_value.h"

namespace Vexa_runtimecore::Map_renderer {

Variant label_value(const Geodatabase::Row_value& value)
{
    using Geodatabase::Value_type;
    // Tested before the type, so a null GUID or geometry gives an empty text too instead of
    // raising.
    if (value.is_null())
        return Variant(std::string());
    switch (value.type()) {
    case Value_type::int16:
        return Variant(value.get_int16());
    case Value_type::int32:
        return Variant(value.get_int32());
    case Value_type::int64:
        return Variant(value.get_int64());
    case Value_type::float32:
        return Variant(value.get_float());
    case Value_type::float64:
        return Variant(value.get_double());
    case Value_type::date:
        return Variant(value.get_date().to_iso_string(false));
    case Value_type::string:
        return Variant(value.get_string());
    // Value types without a case of their own, object_id and xml among them, would also end here.
    default:
        throw Common::Not_implemented_exception("Geodatabase::Value_type default", Common::facility_map_rendering);
    }
}

} // namespace Vexa_runtimecore::Map_renderer
