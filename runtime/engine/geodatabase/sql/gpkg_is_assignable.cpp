/*
 * Decides whether a geometry type name fits a declared GeoPackage column type, and offers that
 * answer as an SQL function. The actual name is first turned into a small code, then the declared
 * name selects the codes it accepts. The SQL function checks its arguments, calls the plain
 * function and turns a negative answer into an SQL error. No state is kept between calls.
 */
#include "geodatabase/sql/gpkg_is_assignable.h"

#include <sqlite3.h>

#include <initializer_list>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The codes of the actual types.
enum Actual_code {
    point_code = 1,
    linestring_code = 3,
    polygon_code = 5,
    collection_code = 6,
    multipoint_code = 7,
    multilinestring_code = 9,
    multipolygon_code = 11
};

// The lengths are compared first because the view need not be terminated and a prefix would
// otherwise match: "POLY" would pass for "POLYGON". SQLite's comparison folds ASCII letters only.
bool same_without_case(std::string_view a, const char* b)
{
    return a.size() == std::char_traits<char>::length(b)
        && sqlite3_strnicmp(a.data(), b, static_cast<int>(a.size())) == 0;
}

bool one_of(std::string_view name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (same_without_case(name, candidate))
            return true;
    return false;
}

int actual_code(std::string_view actual)
{
    constexpr struct
    {
        const char* name;
        int code;
    } codes[] = { { "ST_POINT", point_code }, { "ST_LINESTRING", linestring_code }, { "ST_POLYGON", polygon_code },
        { "ST_MULTIPOINT", multipoint_code }, { "ST_MULTILINESTRING", multilinestring_code },
        { "ST_MULTIPOLYGON", multipolygon_code }, { "ST_GEOMETRYCOLLECTION", collection_code } };
    for (const auto& entry : codes)
        if (same_without_case(actual, entry.name))
            return entry.code;
    return 0;
}

} // namespace

int gpkg_type_is_assignable(std::string_view declared, std::string_view actual)
{
    const int code = actual_code(actual);
    // Comes before the declared name is looked at, so an unknown actual type gives 0 even when the
    // declared name is unknown too.
    if (code == 0)
        return 0;
    const auto answer = [code](std::initializer_list<int> codes) {
        for (const int accepted : codes)
            if (accepted == code)
                return 1;
        return 0;
    };
    if (same_without_case(declared, "GEOMETRY"))
        return 1;
    if (same_without_case(declared, "POINT"))
        return answer({ point_code });
    if (one_of(declared, { "LINESTRING", "CURVE" }))
        return answer({ linestring_code });
    if (one_of(declared, { "POLYGON", "CURVEPOLYGON", "SURFACE" }))
        return answer({ polygon_code });
    if (same_without_case(declared, "MULTIPOINT"))
        return answer({ multipoint_code });
    if (one_of(declared, { "MULTILINESTRING", "MULTICURVE" }))
        return answer({ multilinestring_code });
    if (one_of(declared, { "MULTIPOLYGON", "MULTISURFACE" }))
        return answer({ multipolygon_code });
    // A collection column also takes the multi types: "ST_MULTIPOINT" has code 7, which is in the
    // list, so the answer is 1, while "ST_POINT" gives 0.
    if (one_of(declared, { "GEOMETRYCOLLECTION", "GEOMCOLLECTION" }))
        return answer({ collection_code, multipoint_code, multilinestring_code, multipolygon_code });
    return -1;
}

// The argument count is ignored, so the function must be registered with two arguments. Types are
// checked before the text is fetched; numbers, blobs and nulls are refused rather than converted.
void gpkg_is_assignable(sqlite3_context* context, int, sqlite3_value** argv)
{
    for (int i = 0; i < 2; ++i) {
        if (sqlite3_value_type(argv[i]) != SQLITE_TEXT) {
            sqlite3_result_error(context,
                i == 0 ? "Invalid type for argument 1 for GPKG_IsAssignable"
                       : "Invalid type for argument 2 for GPKG_IsAssignable",
                -1);
            return;
        }
    }
    const auto* declared = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* actual = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // Both values are known to be text by now, so a null pointer here means SQLite ran out of
    // memory.
    if (declared == nullptr || actual == nullptr) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const int result = gpkg_type_is_assignable(declared, actual);
    if (result < 0)
        sqlite3_result_error(context, "Invalid expected type for GPKG_IsAssignable", -1);
    else
        sqlite3_result_int(context, result);
}

} // namespace Vexa_runtimecore::Geodatabase
