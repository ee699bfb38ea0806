/*
 * Decides from fixed number ranges which kinds a code can belong to and which authority issued it;
 * no database is read. The ranges are grouped by kind in one constant table, and
 * pe_code_range_find is the lookup that the validity, kind and custom tests build on. A code
 * inside a range is merely possible: nothing here tells whether an object with that code exists.
 * All data is constant, so the calls need no set-up and no particular order.
 */
#include "projection/database/pe_code_ranges.h"

#include "projection/core/pe_object.h"

#include <cstring>

namespace {

constexpr const char* epsg = "EPSG";
constexpr const char* epsg_version = "8.2.6";
constexpr const char* vexa = "VEXA";
constexpr const char* vexa_version = "10.2.1";
constexpr const char* custom = "CUSTOM";

// The kind's ranges, walked in order.
struct Kind_ranges
{
    int kind;
    const pe_code_range* ranges;
    int count;
};

// Both bounds are inclusive. Ranges of different kinds may overlap, as 1024 to 6999 does for
// geogcs, projcs and vertcs, so a code has meaning only together with its kind.
constexpr pe_code_range geogcs[] = { { 1024, 6999, epsg, epsg_version }, { 37000, 37999, vexa, vexa_version },
    { 104000, 104999, vexa, vexa_version }, { 204000, 204999, custom, "" } };
constexpr pe_code_range projcs[] = { { 1024, 6999, epsg, epsg_version }, { 20000, 32799, epsg, epsg_version },
    { 53000, 54999, vexa, vexa_version }, { 65000, 65199, vexa, vexa_version }, { 102000, 103999, vexa, vexa_version },
    { 202000, 203999, custom, "" } };
constexpr pe_code_range vertcs[] = { { 1024, 6999, epsg, epsg_version }, { 105600, 105799, vexa, vexa_version },
    { 115600, 115799, vexa, vexa_version }, { 205600, 205799, custom, "" } };
constexpr pe_code_range hvcoordsys[]
    = { { 5000, 7599, epsg, epsg_version }, { 107400, 107599, vexa, vexa_version }, { 207400, 207599, custom, "" } };
constexpr pe_code_range datum[] = { { 1024, 1200, epsg, epsg_version }, { 6000, 6999, epsg, epsg_version },
    { 106000, 106999, vexa, vexa_version }, { 206000, 206999, custom, "" } };
constexpr pe_code_range vdatum[] = { { 1024, 1999, epsg, epsg_version }, { 5100, 5299, epsg, epsg_version },
    { 105100, 105299, vexa, vexa_version }, { 205100, 205299, custom, "" } };
constexpr pe_code_range geogtran[] = { { 1024, 1999, epsg, epsg_version }, { 3800, 8899, epsg, epsg_version },
    { 10085, 10099, epsg, epsg_version }, { 15483, 15486, epsg, epsg_version }, { 15493, 15497, epsg, epsg_version },
    { 15698, 15780, epsg, epsg_version }, { 15782, 15999, epsg, epsg_version }, { 108000, 108899, vexa, vexa_version },
    { 208000, 208899, custom, "" } };
// The range of the single code 15781 fills the gap that geogtran leaves between 15780 and 15782,
// which keeps that code from counting as both kinds.
constexpr pe_code_range verttran[] = { { 1024, 1999, epsg, epsg_version }, { 4400, 4499, epsg, epsg_version },
    { 5100, 5599, epsg, epsg_version }, { 10000, 10084, epsg, epsg_version }, { 15781, 15781, epsg, epsg_version },
    { 110000, 110099, vexa, vexa_version }, { 210000, 210099, custom, "" } };
constexpr pe_code_range linunit[] = { { 1024, 1100, epsg, epsg_version }, { 9000, 9099, epsg, epsg_version },
    { 9300, 9399, epsg, epsg_version }, { 109000, 109099, vexa, vexa_version }, { 209000, 209099, custom, "" } };
constexpr pe_code_range angunit[] = { { 1024, 1100, epsg, epsg_version }, { 9100, 9199, epsg, epsg_version },
    { 109100, 109199, vexa, vexa_version }, { 209100, 209199, custom, "" } };
constexpr pe_code_range areaunit[] = { { 109400, 109499, vexa, vexa_version }, { 209400, 209499, custom, "" } };
constexpr pe_code_range primem[]
    = { { 8900, 8999, epsg, epsg_version }, { 108900, 108999, vexa, vexa_version }, { 208900, 208999, custom, "" } };
constexpr pe_code_range spheroid[] = { { 1024, 1999, epsg, epsg_version }, { 7000, 7399, epsg, epsg_version },
    { 7600, 7999, epsg, epsg_version }, { 107000, 107399, vexa, vexa_version }, { 107600, 107999, vexa, vexa_version },
    { 207000, 207399, custom, "" }, { 207600, 207999, custom, "" } };
constexpr pe_code_range method[] = { { 9600, 9699, epsg, epsg_version }, { 109600, 109699, vexa, vexa_version } };
constexpr pe_code_range htmethod[] = { { 119600, 119699, vexa, vexa_version } };
constexpr pe_code_range vtmethod[] = { { 129600, 129999, vexa, vexa_version } };
constexpr pe_code_range projection[] = { { 43000, 43499, vexa, vexa_version } };
constexpr pe_code_range parameter[] = { { 100000, 100099, vexa, vexa_version } };

// Takes the array by reference so that N is deduced from it; the count then follows when a range
// is added.
template <int N>
constexpr Kind_ranges of(int kind, const pe_code_range (&ranges)[N])
{
    return { kind, ranges, N };
}

// A kind may have one row only, because the lookups stop at the first row that matches. Combined
// kinds have no row of their own.
constexpr Kind_ranges table[] = {
    of(PE_TYPE_GEOGCS, geogcs),
    of(PE_TYPE_PROJCS, projcs),
    of(PE_TYPE_VERTCS, vertcs),
    of(PE_TYPE_HVCOORDSYS, hvcoordsys),
    of(PE_TYPE_DATUM, datum),
    of(PE_TYPE_VDATUM, vdatum),
    of(PE_TYPE_GEOGTRAN, geogtran),
    of(PE_TYPE_VERTTRAN, verttran),
    of(PE_TYPE_LINUNIT, linunit),
    of(PE_TYPE_ANGUNIT, angunit),
    of(PE_TYPE_AREAUNIT, areaunit),
    of(PE_TYPE_PRIMEM, primem),
    of(PE_TYPE_SPHEROID, spheroid),
    of(PE_TYPE_METHOD, method),
    of(PE_TYPE_HTMETHOD, htmethod),
    of(PE_TYPE_VTMETHOD, vtmethod),
    of(PE_TYPE_PROJECTION, projection),
    of(PE_TYPE_PARAMETER, parameter),
};

// These are the lowest and highest bounds found in the ranges above. A new range outside them must
// widen them too, or pe_code_valid_for_type and pe_kind_of_code would reject its codes before
// looking at the table.
constexpr int lowest_code = 1024;
constexpr int highest_code = 210099;

bool in_kind(int kind, int code)
{
    return pe_code_range_find(kind, code) != nullptr;
}

} // namespace

// count is written on both paths and must not be null; an unknown kind gives null and 0. The
// ranges are static and stay owned by this table.
const pe_code_range* pe_code_ranges_of(int kind, int* count)
{
    for (const Kind_ranges& row : table) {
        if (row.kind == kind) {
            *count = row.count;
            return row.ranges;
        }
    }
    *count = 0;
    return nullptr;
}

const pe_code_range* pe_code_range_find(int kind, int code)
{
    for (const Kind_ranges& row : table) {
        if (row.kind != kind)
            continue;
        for (int i = 0; i < row.count; ++i)
            if (code >= row.ranges[i].low && code <= row.ranges[i].high)
                return &row.ranges[i];
        // The kind's single row has been tried, so the rest of the table need not be walked.
        return nullptr;
    }
    return nullptr;
}

bool pe_code_in_factory_span(int code)
{
    return code >= lowest_code && code <= highest_code;
}

// A combined kind accepts a code that fits either of its halves: 9050 is valid for PE_TYPE_UNIT
// through linunit, 9150 through angunit. A kind without ranges gives 0.
int pe_code_valid_for_type(int kind, int code)
{
    if (!pe_code_in_factory_span(code))
        return 0;
    switch (kind) {
    case PE_TYPE_COORDSYS:
        return in_kind(PE_TYPE_GEOGCS, code) || in_kind(PE_TYPE_PROJCS, code);
    case PE_TYPE_HVDATUM:
        return in_kind(PE_TYPE_DATUM, code) || in_kind(PE_TYPE_VDATUM, code);
    case PE_TYPE_UNIT:
        return in_kind(PE_TYPE_LINUNIT, code) || in_kind(PE_TYPE_ANGUNIT, code);
    default:
        return in_kind(kind, code);
    }
}

int pe_kind_of_code(int code)
{
    if (!pe_code_in_factory_span(code))
        return 0;
    int kinds = 0;
    // Collects every matching kind as a bit instead of stopping at the first, limited to kinds in
    // PE_TYPE_CODED_MASK. 104500 lies in the geogcs ranges alone, while 4326 lies in those of
    // geogcs, projcs, vertcs and geogtran. Callers must therefore expect several bits, or 0 for
    // none.
    for (const Kind_ranges& row : table)
        if ((row.kind & PE_TYPE_CODED_MASK) != 0 && in_kind(row.kind, code))
            kinds |= row.kind;
    return kinds;
}

// The kind is not known here, so each row is asked in turn; a range of another authority does not
// end the walk. 204500 is custom through the geogcs range from 204000 to 204999.
bool pe_code_is_custom(int code)
{
    for (const Kind_ranges& row : table) {
        const pe_code_range* range = pe_code_range_find(row.kind, code);
        if (range != nullptr && std::strcmp(range->authority_name, custom) == 0)
            return true;
    }
    return false;
}
