// Declared SQL types to field types: the first matching rule decides.

#include "geodatabase/values/declared_type.h"

#include <gtest/gtest.h>

namespace declared_type_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Value_type;

// Names match by the words they contain, in any letter case, so one name can fit several rules and
// their order matters. Reordering the rules changes the type of existing columns.
TEST(Declared_type, rules_apply_in_order)
{
    // "point_int" is a geometry because point is tried before int, "printtext" is int64 because of
    // the "int" inside "print", and "xmltext" is xml before text can claim it. An empty type is a
    // blob, while an unmatched name such as "numeric" gives none.
    const std::pair<const char*, Value_type> cases[] = {
        { "", Value_type::blob },
        { "MULTIPOINT", Value_type::geometry },
        { "point_int", Value_type::geometry },
        { "geometryblob", Value_type::geometry },
        { "int16", Value_type::int16 },
        { "SMALLINT", Value_type::int16 },
        { "mediumint", Value_type::int32 },
        { "integer", Value_type::int64 },
        { "printtext", Value_type::int64 },
        { "xmltext", Value_type::xml },
        { "uuidtext", Value_type::guid },
        { "varchar(20)", Value_type::string },
        { "globalidblob", Value_type::global_id },
        { "rasterblob", Value_type::raster },
        { "blob", Value_type::blob },
        { "float", Value_type::float32 },
        { "realdate", Value_type::date },
        { "double", Value_type::float64 },
        { "datetime", Value_type::date },
        { "boolean", Value_type::int16 },
        { "numeric", Value_type::none },
        { "timestamp", Value_type::none },
    };
    // The declared name is printed on failure, and the remaining cases still run.
    for (const auto& [declared, type] : cases)
        EXPECT_EQ(Gdb::declared_type_to_value_type(declared), type) << declared;
}

} // namespace declared_type_test
