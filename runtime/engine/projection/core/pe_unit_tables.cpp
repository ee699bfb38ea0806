/*
 * Replaces a unit factor that was rounded when written as text with the stored factor of a known
 * unit. Two constant tables, angular and linear, are searched from the top by find, and the first
 * row that agrees in factor and, where a name is given, in name wins. The snap functions return
 * that row's factor or else the caller's own, so an unknown unit passes through unchanged and no
 * error is raised. Nothing here keeps state between calls.
 */
#include "projection/core/pe_unit_tables.h"

#include "projection/math/pe_closeness.h"
#include "projection/core/pe_object.h"
#include "projection/core/pe_text_compare.h"

namespace {

// Gon and Grad share a factor: a search without a name stops at Gon, but the factor it gives is
// the same for both.
constexpr pe_known_unit angular_units[] = {
    { 9103, "Arcminute", 0.0002908882086657216 },
    { 9104, "Arcsecond", 4.84813681109536e-06 },
    { 9102, "Degree", 0.017453292519943295 },
    { 9106, "Gon", 0.015707963267948967 },
    { 9105, "Grad", 0.015707963267948967 },
    { 9109, "Microradian", 1e-06 },
    { 9114, "Mil_6400", 0.0009817477042468104 },
    { 1031, "Milliarcsecond", 4.84813681109536e-09 },
    { 9112, "Minute_Centesimal", 0.00015707963267948965 },
    { 9101, "Radian", 1.0 },
    { 9113, "Second_Centesimal", 1.5707963267948967e-06 },
};

// Some rows appear twice under two codes; only factors are ever taken.
constexpr pe_known_unit linear_units[] = {
    { 109031, "150_Kilometers", 150000.0 },
    { 109030, "50_Kilometers", 50000.0 },
    { 1033, "Centimeter", 0.01 },
    { 9097, "Chain", 20.1168 },
    { 9052, "Chain_Benoit_1895_A", 20.1167824 },
    { 9062, "Chain_Benoit_1895_B", 20.116782494375872 },
    { 9038, "Chain_Clarke", 20.1166195164 },
    { 9042, "Chain_Sears", 20.116765121552632 },
    { 9301, "Chain_Sears_1922_Truncated", 20.116756 },
    { 9033, "Chain_US", 20.11684023368047 },
    { 109005, "Decimeter", 0.1 },
    { 9014, "Fathom", 1.8288 },
    { 9002, "Foot", 0.3048 },
    { 9070, "Foot_1865", 0.30480083333333335 },
    { 9051, "Foot_Benoit_1895_A", 0.3047997333333333 },
    { 9061, "Foot_Benoit_1895_B", 0.30479973476327077 },
    { 9095, "Foot_British_1936", 0.3048007491 },
    { 9005, "Foot_Clarke", 0.3047972654 },
    { 9094, "Foot_Gold_Coast", 0.3047997101815088 },
    { 9080, "Foot_Indian", 0.30479951024814694 },
    { 9081, "Foot_Indian_1937", 0.30479841 },
    { 9082, "Foot_Indian_1962", 0.3047996 },
    { 9083, "Foot_Indian_1975", 0.3047995 },
    { 9041, "Foot_Sears", 0.3047994715386762 },
    { 9300, "Foot_Sears_1922_Truncated", 0.30479933333333337 },
    { 9003, "Foot_US", 0.30480060960121924 },
    { 109008, "Inch", 0.0254 },
    { 109009, "Inch_US", 0.025400050800101603 },
    { 9036, "Kilometer", 1000.0 },
    { 9098, "Link", 0.201168 },
    { 9053, "Link_Benoit_1895_A", 0.201167824 },
    { 9063, "Link_Benoit_1895_B", 0.2011678249437587 },
    { 9039, "Link_Clarke", 0.201166195164 },
    { 9043, "Link_Sears", 0.2011676512155263 },
    { 9302, "Link_Sears_1922_Truncated", 0.20116756 },
    { 9034, "Link_US", 0.2011684023368047 },
    { 9001, "Meter", 1.0 },
    { 9031, "Meter_German", 1.0000135965 },
    { 9035, "Mile_US", 1609.3472186944375 },
    { 1025, "Millimeter", 0.001 },
    { 9030, "Nautical_Mile", 1852.0 },
    { 109013, "Nautical_Mile_UK", 1853.184 },
    { 109012, "Nautical_Mile_US", 1853.248 },
    { 109016, "Point", 0.00035277777777777776 },
    { 109010, "Rod", 5.0292 },
    { 109011, "Rod_US", 5.029210058420118 },
    { 109014, "Smoot", 1.7018 },
    { 9093, "Statute_Mile", 1609.344 },
    { 109015, "Vara_TX", 0.8466683600033867 },
    { 9096, "Yard", 0.9144 },
    { 9050, "Yard_Benoit_1895_A", 0.9143992 },
    { 9060, "Yard_Benoit_1895_B", 0.9143992042898124 },
    { 9037, "Yard_Clarke", 0.9143917962000001 },
    { 9084, "Yard_Indian", 0.9143985307444408 },
    { 9085, "Yard_Indian_1937", 0.91439523 },
    { 9086, "Yard_Indian_1962", 0.9143988 },
    { 9087, "Yard_Indian_1975", 0.9143985 },
    { 9040, "Yard_Sears", 0.9143984146160287 },
    { 9099, "Yard_Sears_1922_Truncated", 0.914398 },
    { 109002, "Yard_US", 0.9144018288036576 },
    { 109001, "Yard", 0.9144 },
    { 109003, "Chain", 20.1168 },
    { 109004, "Link", 0.201168 },
    { 109006, "Centimeter", 0.01 },
    { 109007, "Millimeter", 0.001 },
};

// The fixed part of the tolerance, 2^-48 or about 3.6e-15, dominates for small factors. For a
// degree, 0.0174532925199433 is close enough to find the row, while 0.0174532925199 is about
// 4.3e-14 off and is not. A null name leaves out the name test; an empty one is still compared.
template <int N>
const pe_known_unit* find(const pe_known_unit (&table)[N], const char* name, double factor)
{
    for (const pe_known_unit& row : table) {
        if (pe_near(row.factor, factor) && (name == nullptr || pe_name_compare_loose(name, row.name, -1) == 0))
            return &row;
    }
    return nullptr;
}

} // namespace

// The rows are static and must not be freed. There is no closing row, so the count is the only way
// for a caller to know where they end; it may be null.
const pe_known_unit* pe_angunit_table(int* count)
{
    if (count != nullptr)
        *count = static_cast<int>(sizeof angular_units / sizeof angular_units[0]);
    return angular_units;
}

const pe_known_unit* pe_linunit_table(int* count)
{
    if (count != nullptr)
        *count = static_cast<int>(sizeof linear_units / sizeof linear_units[0]);
    return linear_units;
}

double pe_angunit_snap(const char* name, double factor)
{
    const pe_known_unit* row = find(angular_units, name, factor);
    return row != nullptr ? row->factor : factor;
}

// With a null name the factor alone decides: 0.30480060960122 becomes the 0.30480060960121924 of
// Foot_US, while 0.3048006096 is about 1.2e-12 off and comes back as given.
double pe_linunit_snap(const char* name, double factor)
{
    const pe_known_unit* row = find(linear_units, name, factor);
    return row != nullptr ? row->factor : factor;
}

double pe_unit_kind_snap(const char* name, double factor, int* kind)
{
    // A null name would switch off the name test in find, so it becomes an empty one. The test is
    // needed here because 1.0 fits both Radian and Meter: on the factor alone a metre would be
    // taken as angular.
    const char* required = name != nullptr ? name : "";
    // A miss leaves this kind, so callers learn of a hit from kind and not from the returned
    // number, which may equal the factor given either way.
    int found = PE_TYPE_UNIT;
    const pe_known_unit* row = find(angular_units, required, factor);
    if (row != nullptr)
        found = PE_TYPE_ANGUNIT;
    else if ((row = find(linear_units, required, factor)) != nullptr)
        found = PE_TYPE_LINUNIT;
    if (kind != nullptr)
        *kind = found;
    return row != nullptr ? row->factor : factor;
}
