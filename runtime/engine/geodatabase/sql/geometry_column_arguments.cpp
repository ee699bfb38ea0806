/*
 * Turns the SQL arguments of AddGeometryColumn into a request, setting the SQL error at the first
 * argument that fails. The names are read first, then the srid, the type and the optional
 * arguments. The type must come before the sixth argument, because a dimension given there is
 * compared with the one the type implies. Helpers return a body result that is zero on success, so
 * a caller passes any nonzero value straight up. A failure can leave the request partly filled, so
 * its fields count only after success.
 */
#include "geodatabase/sql/geometry_column_arguments.h"

#include "geodatabase/sql/function_result.h"

#include <sqlite3.h>

#include <optional>
#include <string>
#include <utility>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* add_geometry_column_arguments_function = "AddGeometryColumn";

// The type names by base code; the codes carry the dimension in their
// thousands (1000 z, 2000 m, 3000 z and m).
struct Type_name
{
    const char* name;
    int code;
    // False for a type that is recognised but refused, which gives it a different message from an
    // unknown name.
    bool supported;
};

constexpr Type_name type_names[] = {
    { "geometry", 0, true },
    { "point", 1, true },
    { "linestring", 2, true },
    { "polygon", 3, true },
    { "multipoint", 4, true },
    { "multilinestring", 5, true },
    { "multipolygon", 6, true },
    { "geomcollection", 7, false },
    { "curve", 13, false },
    { "surface", 14, false },
    { "polyhedralsurface", 15, false },
};

// Dimension codes by the thousands of a type code: xy, xyz, xym, xyzm.
constexpr int dimension_by_series[] = { 2, 3, 5, 4 };
// Shares its index with dimension_by_series, so both must keep the same order: series 2 is the
// suffix "m" and dimension code 5.
constexpr const char* suffix_by_series[] = { "", "z", "m", "zm" };

// Expects the code without its thousands and gives null for the gaps in the table, such as 8 to
// 12.
const Type_name* base_of(int base)
{
    for (const Type_name& type : type_names)
        if (type.code == base)
            return &type;
    return nullptr;
}

// A type code or name: 0 with the type, else a body failure with its
// message set.
int read_type(sqlite3_context* context, sqlite3_value* value, Geometry_type& type)
{
    // Stays empty for a number out of range or an unknown name, so both end in the same
    // "Unrecognized" message below.
    std::optional<int> code;
    if (sqlite3_value_type(value) == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_value_int64(value);
        // The upper bound keeps the series at 3 or less, the last index of dimension_by_series.
        if (number >= 0 && number <= 3999)
            code = static_cast<int>(number);
    } else if (sqlite3_value_type(value) == SQLITE_TEXT) {
        std::string name(reinterpret_cast<const char*>(sqlite3_value_text(value)));
        if (name.size() >= 3 && sqlite3_strnicmp(name.c_str(), "ST_", 3) == 0)
            name.erase(0, 3);
        // Tries each base name with each suffix, ignoring case. "ST_PointZM" loses its prefix,
        // matches "point" plus "zm" in series 3 and becomes 3 * 1000 + 1 = 3001, whose dimension
        // code is 4.
        for (int series = 0; series < 4 && !code; ++series)
            for (const Type_name& base : type_names)
                if (sqlite3_stricmp(name.c_str(), (std::string(base.name) + suffix_by_series[series]).c_str()) == 0)
                    code = series * 1000 + base.code;
    } else {
        set_error(context, "Invalid type for argument 5 for AddGeometryColumn");
        return body_failure;
    }
    const Type_name* base = code ? base_of(*code % 1000) : nullptr;
    if (base == nullptr) {
        set_error(context, "Unrecognized geometry type for AddGeometryColumn");
        return body_failure;
    }
    if (!base->supported) {
        set_error(context, "Unsupported geometry type for AddGeometryColumn");
        return body_failure;
    }
    type.code = *code;
    type.dimension = dimension_by_series[*code / 1000];
    return body_success;
}

// The type test comes first because sqlite3_value_text would convert a number to text and let it
// take part in the comparison.
bool is_text(sqlite3_value* value, const char* text)
{
    return sqlite3_value_type(value) == SQLITE_TEXT
        && sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_value_text(value)), text) == 0;
}

// The sixth argument: a dimension that must match the type, or the
// not-null option. A body result.
int read_option_6(sqlite3_context* context, sqlite3_value* value, const Geometry_type& type, bool& not_null)
{
    // The not-null option is tried before the dimension, since both may arrive as text; it returns
    // without any check against the type.
    if (is_text(value, "NOT NULL") || is_text(value, "NULL")) {
        not_null = is_text(value, "NOT NULL");
        return body_success;
    }
    // Zero means no dimension was recognised, whether from an integer outside 2 to 5 or from an
    // unlisted text.
    int dimension = 0;
    if (sqlite3_value_type(value) == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_value_int64(value);
        dimension = number >= 2 && number <= 5 ? static_cast<int>(number) : 0;
    } else if (sqlite3_value_type(value) == SQLITE_TEXT) {
        constexpr std::pair<const char*, int> names[] = { { "xy", 2 }, { "xyz", 3 }, { "xyzm", 4 }, { "xym", 5 } };
        for (const auto& [name, code] : names)
            if (is_text(value, name))
                dimension = code;
    } else {
        set_error(context, "Invalid type for argument 6 for AddGeometryColumn");
        return body_failure;
    }
    if (dimension == 0) {
        set_error(context, "Invalid dimension for AddGeometryColumn");
        return body_failure;
    }
    // The codes must be equal, not just the number of coordinates: for type 2001 (dimension 5)
    // "xym" passes, while "xyz" (3) fails although both have three.
    if (dimension != type.dimension) {
        // worded as published; do not correct
        set_error(context, "Dimension and geometry type mismatch for AddGeometryType");
        return body_failure;
    }
    return body_success;
}

// Accepts text only, and overwrites whatever the sixth argument set in not_null.
int read_option_7(sqlite3_context* context, sqlite3_value* value, bool& not_null)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        set_error(context, "Invalid type for not_null for AddGeometryColumn");
        return body_failure;
    }
    if (!is_text(value, "NOT NULL") && !is_text(value, "NULL")) {
        set_error(context, "Invalid not_null option for AddGeometryColumn");
        return body_failure;
    }
    not_null = is_text(value, "NOT NULL");
    return body_success;
}

} // namespace

// Drops the dimension, so 3001 gives "POINT". The base must be 0 to 6 to stay inside the array;
// read_type ensures this by refusing the types above 6.
const char* Geometry_type::gpkg_name() const
{
    constexpr const char* names[]
        = { "GEOMETRY", "POINT", "LINESTRING", "POLYGON", "MULTIPOINT", "MULTILINESTRING", "MULTIPOLYGON" };
    return names[code % 1000];
}

int read_geometry_column_arguments(
    sqlite3_context* context, int argc, sqlite3_value** argv, Geometry_column_request& request)
{
    // Checked before argv is touched, as the fourth and fifth values are read without a further
    // test.
    if (argc < 5 || argc > 7) {
        set_error(context, "Invalid number of arguments for AddGeometryColumn");
        return body_failure;
    }
    if (const int rc = read_name_arguments(context, argv, add_geometry_column_arguments_function, request.names))
        return rc;
    if (sqlite3_value_type(argv[3]) != SQLITE_INTEGER) {
        set_error(context, "Invalid type for argument 4 for AddGeometryColumn");
        return body_failure;
    }
    const sqlite3_int64 srid = sqlite3_value_int64(argv[3]);
    request.srid = static_cast<std::int32_t>(srid == -1 ? 0 : srid);
    if (const int rc = read_type(context, argv[4], request.type))
        return rc;
    if (argc >= 6)
        if (const int rc = read_option_6(context, argv[5], request.type, request.not_null))
            return rc;
    if (argc == 7)
        if (const int rc = read_option_7(context, argv[6], request.not_null))
            return rc;
    return body_success;
}

} // namespace Vexa_runtimecore::Geodatabase
