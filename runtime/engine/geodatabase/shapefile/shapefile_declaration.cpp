/*
 * Builds a table's column declaration as SQL text in one pass over its fields, taking each type's
 * word from get_type_name, whose exception for an unknown type ends the whole declaration.
 */
#include "geodatabase/shapefile/shapefile_declaration.h"

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/values/declared_type.h"

namespace Vexa_runtimecore::Geodatabase {

const char* get_type_name(Value_type type)
{
    const char* name = value_type_declaration(type);
    if (name == nullptr)
        raise<Internal_error_exception>("Unknown field type in get_type_name");
    return name;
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
            // A quote within a name is doubled so that it does not end the identifier: a"b is
            // written as "a""b".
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
