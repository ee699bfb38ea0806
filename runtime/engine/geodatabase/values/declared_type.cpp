/*
 * Maps a column's declared SQL type to a Value_type by substring rules whose order decides the
 * answer, and a Value_type back to the storage name to declare. The two are not exact inverses:
 * global_id is declared uuidtext, which reads back as guid, and object_id is declared integer,
 * which reads back as int64.
 */
#include "geodatabase/values/declared_type.h"

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

bool contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

Value_type declared_type_to_value_type(std::string_view declared_type)
{
    std::string type(declared_type);
    // Folds ASCII letters only, by hand, so the result does not depend on the locale.
    for (char& c : type) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    if (type.empty())
        return Value_type::blob;
    // Tested before the int rule because "point" contains "int": after it, a point column would
    // come out as int64.
    if (contains(type, "point") || contains(type, "linestring") || contains(type, "polygon") ||
        contains(type, "geometry"))
        return Value_type::geometry;
    if (contains(type, "int")) {
        if (type == "int16" || type == "smallint" || type == "tinyint")
            return Value_type::int16;
        if (type == "int32" || type == "mediumint")
            return Value_type::int32;
        // Integer, bigint and a suffixed name such as int32(5) end here, since the narrower names
        // must match whole.
        return Value_type::int64;
    }
    if (contains(type, "char") || contains(type, "clob") || contains(type, "text")) {
        if (type == "xmltext")
            return Value_type::xml;
        if (type == "uuidtext")
            return Value_type::guid;
        return Value_type::string;
    }
    if (contains(type, "blob")) {
        if (type == "globalidblob")
            return Value_type::global_id;
        if (type == "geometryblob")
            return Value_type::geometry;
        if (type == "rasterblob")
            return Value_type::raster;
        return Value_type::blob;
    }
    if (contains(type, "real") || contains(type, "floa") || contains(type, "doub")) {
        if (type == "float32" || type == "float")
            return Value_type::float32;
        // "realdate" is caught here by its "real"; the date rule below takes only names that begin
        // with date, such as datetime.
        if (type == "realdate")
            return Value_type::date;
        // Plain real is 64 bits wide here, unlike float.
        return Value_type::float64;
    }
    if (type.rfind("date", 0) == 0)
        return Value_type::date;
    if (type.rfind("boolean", 0) == 0)
        return Value_type::int16;
    return Value_type::none;
}

const char* value_type_declaration(Value_type type)
{
    switch (type) {
    case Value_type::int16:
        return "int16";
    case Value_type::int32:
        return "int32";
    case Value_type::int64:
        return "int64";
    case Value_type::guid:
    case Value_type::global_id:
        return "uuidtext";
    case Value_type::float32:
        return "float32";
    case Value_type::float64:
        return "float64";
    case Value_type::date:
        return "realdate";
    case Value_type::string:
        return "text";
    case Value_type::object_id:
        return "integer";
    case Value_type::blob:
        return "blob";
    case Value_type::geometry:
        return "geometryblob";
    case Value_type::raster:
        return "rasterblob";
    case Value_type::xml:
        return "xmltext";
    default:
        return nullptr;
    }
}

} // namespace Vexa_runtimecore::Geodatabase
