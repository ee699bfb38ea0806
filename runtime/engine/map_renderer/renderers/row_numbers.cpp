/*
 * Looks up a row's field and turns its value into a double for renderers that work with numbers. A
 * failed lookup gives null and a failed conversion gives false, so callers can skip the row
 * without handling exceptions.
 */
#include "map_renderer/renderers/row_numbers.h"

#include "labeling/values/Variant.h"

#include <stdexcept>

namespace Vexa_runtimecore::Map_renderer {

using Geodatabase::Value_type;

const Geodatabase::Row_value* row_field(const Geodatabase::Row_values& row, const std::string& name)
{
    const auto found = row.find(name);
    // The pointer leads into the row itself and is good only while that entry exists.
    return found == row.end() ? nullptr : &found->second;
}

std::string lower_case_name(const std::string& name)
{
    std::string lower = name;
    // Changes only A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, stay
    // as they are.
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool row_number(const Geodatabase::Row_value& value, double& number)
{
    if (value.is_null())
        return false;
    switch (value.type()) {
    case Value_type::int16:
        number = value.get_int16();
        return true;
    case Value_type::int32:
        number = value.get_int32();
        return true;
    case Value_type::int64:
        // Beyond 2^53 neighbouring integers share a double: 9007199254740993 becomes
        // 9007199254740992.
        number = static_cast<double>(value.get_int64());
        return true;
    case Value_type::float32:
        number = value.get_float();
        return true;
    case Value_type::float64:
        number = value.get_double();
        return true;
    case Value_type::date:
        number = static_cast<double>(value.get_date().milliseconds());
        return true;
    case Value_type::string:
        if (value.get_string().empty())
            return false;
        try {
            // A throw comes before the assignment, so number keeps its old value.
            number = text_to_double(value.get_string());
            return true;
        } catch (const std::logic_error&) {
            return false; // not a number, or beyond the double range
        }
    default:
        return false;
    }
}

} // namespace Vexa_runtimecore::Map_renderer
