/*
 * Translates object kinds and status values to and from their names by searching two constant
 * tables from the top. Reading goes through the loose name comparison, while writing needs the
 * exact number. There is no changing state, so the functions can be called in any order and from
 * any thread.
 */
#include "projection/core/pe_object.h"

#include "projection/core/pe_text_compare.h"

#include <cstdlib>

namespace {

// The kinds are bit values, and some rows are unions of others: 0x60 for hvdatum is datum 0x20
// with vdatum 0x40, and 0x300 for unit is linunit 0x100 with angunit 0x200.
struct Kind_row
{
    int kind;
    const char* name;
    const char* short_name;
};

constexpr Kind_row kinds[] = {
    { 0x1, "geogcs", "gcs" },
    { 0x2, "projcs", "pcs" },
    { 0x3, "coordsys", "crs" },
    { 0x8, "vertcs", "vcs" },
    { 0x4, "geoxyzcs", "xyz" },
    { 0x10, "hvcoordsys", "hvc" },
    { 0x20, "datum", "dat" },
    { 0x40, "vdatum", "vdt" },
    { 0x60, "hvdatum", "hvd" },
    { 0x80, "geogtran", "gtf" },
    { 0x80000, "verttran", "vtf" },
    { 0x100, "linunit", "lin" },
    { 0x200, "angunit", "ang" },
    { 0x4000000, "areaunit", "are" },
    { 0x300, "unit", "uni" },
    { 0x400, "primem", "pri" },
    { 0x800, "spheroid", "sph" },
    { 0x1000, "method", "mth" },
    { 0x2000, "htmethod", "htm" },
    { 0x100000, "vtmethod", "vtm" },
    { 0x4000, "projection", "prj" },
    { 0x8000, "parameter", "par" },
    { 0x10000, "authority", "ath" },
    { 0x800000, "dispname", "dsp" },
    { 0x20000, "adjhcs", "adj" },
    { 0x40000, "array", "arr" },
    { 0x200000, "areainfo", "inf" },
    { 0x400000, "description", "dsc" },
    { 0x1000000, "metadata", "mda" },
    { 0x2000000, "defstring", "def" },
};

// Both spellings are accepted when reading; only the short word is given back.
struct Status_row
{
    int value;
    const char* name;
    const char* short_word;
};

constexpr Status_row statuses[] = {
    { PE_STATUS_NONE, "PE_STATUS_NONE", "none" },
    { PE_STATUS_NEW, "PE_STATUS_NEW", "new" },
    { PE_STATUS_STRING, "PE_STATUS_STRING", "string" },
    { PE_STATUS_CODE, "PE_STATUS_CODE", "code" },
    { PE_STATUS_USER, "PE_STATUS_USER", "user" },
    { PE_STATUS_CODECHANGE, "PE_STATUS_CODECHANGE", "codechange" },
    { PE_STATUS_DISCONTINUED, "PE_STATUS_DISCONTINUED", "discontinued" },
    { PE_STATUS_DEAD, "PE_STATUS_DEAD", "dead" },
    { PE_STATUS_DONOTUSE, "PE_STATUS_DONOTUSE", "do_not_use" },
};

bool same(const char* a, const char* b)
{
    return pe_name_compare(a, b) == 0;
}

} // namespace

int pe_kind_from_name(const char* name)
{
    // Every kind name is lower-case letters: the first letter rules out most
    // rows before the full loose comparison (XML reading asks for each
    // element).
    const unsigned char first = name != nullptr ? static_cast<unsigned char>(name[0]) : 0;
    // For "Datum" the 'D' becomes 'd', and only the four rows starting with d are compared. A null
    // or empty name gives 0, which starts no row, so the result is 0.
    const int folded = first >= 'A' && first <= 'Z' ? first + ('a' - 'A') : first;
    for (const Kind_row& row : kinds)
        if (row.name[0] == folded && same(name, row.name))
            return row.kind;
    return 0;
}

// The first-letter shortcut would not work here, because a short name can start differently from
// the full one, as "xyz" does for geoxyzcs.
int pe_kind_from_name_or_short(const char* name)
{
    for (const Kind_row& row : kinds)
        if (same(name, row.name) || same(name, row.short_name))
            return row.kind;
    return 0;
}

// Matches the whole value, not single bits: 0x60 gives "hvdatum", while a union without a row,
// such as 0x180, gives an empty string.
const char* pe_kind_name(int kind)
{
    for (const Kind_row& row : kinds)
        if (row.kind == kind)
            return row.name;
    return "";
}

const char* pe_kind_short_name(int kind)
{
    for (const Kind_row& row : kinds)
        if (row.kind == kind)
            return row.short_name;
    return "";
}

int pe_status_from_text(const char* text)
{
    if (text == nullptr || *text == '\0')
        return 0;
    // A number is taken as it stands, without checking that a status has that value, and only its
    // low eight bits count: "258" gives 2.
    if (*text >= '0' && *text <= '9')
        return static_cast<int>(std::strtol(text, nullptr, 10) & 0xff);
    for (const Status_row& row : statuses)
        if (same(text, row.name) || same(text, row.short_word))
            return row.value;
    return 0;
}

// An unknown status gives null, unlike the kind names with their empty string, so callers must
// test for it.
const char* pe_status_word(int status)
{
    for (const Status_row& row : statuses)
        if (row.value == status)
            return row.short_word;
    return nullptr;
}
