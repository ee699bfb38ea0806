#include "geodatabase/shapefile/shapefile_declaration.h"

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

namespace Vexa_runtimecore::Geodatabase {

const char* get_type_name(Value_type type)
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
        raise<Internal_error_exception>("Unknown field type in get_type_name");
    }
}

std::string table_declaration(const Table_definition& definition)
{
    std::string sql = "CREATE TABLE x(";
    bool first = true;
    for (const Field_definition& field : definition.fields()) {
        if (!first)
            sql += ',';
        first = false;
        sql += '"';
        for (const char c : field.name()) {
            if (c == '"')
                sql += '"';
            sql += c;
        }
        sql += "\" ";
        sql += get_type_name(field.type());
    }
    return sql + ")";
}

} // namespace Vexa_runtimecore::Geodatabase
