/*
 * Chooses the value type of a dBASE field from its type letter, length and decimal count.
 */
#include "geodatabase/shapefile/dbf_value_type.h"

namespace Vexa_runtimecore::Geodatabase {

Value_type dbf_value_type(const Dbf_field_descriptor& field)
{
    const int length = field.length;
    switch (field.type) {
    case 'C':
        return Value_type::string;
    case 'D':
        return Value_type::date;
    case 'F':
        return length <= 13 ? Value_type::float32 : Value_type::float64;
    case 'N':
        if (field.decimal_count != 0)
            return length >= 9 && length <= 128 ? Value_type::float64 : Value_type::float32;
        // Nine digits reach at most 999999999, which fits an int32, but ten can exceed it.
        // Likewise four digits fit an int16 and five may not.
        if (length >= 10)
            return Value_type::float64;
        return length >= 5 ? Value_type::int32 : Value_type::int16;
    case 'L':
        return Value_type::int16;
    default:
        return Value_type::none;
    }
}

} // namespace Vexa_runtimecore::Geodatabase
