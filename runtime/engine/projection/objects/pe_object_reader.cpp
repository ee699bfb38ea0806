/*
 * Turns text into an object of whatever kind the text holds, or of a kind the caller names. Text
 * that starts with '<' goes to the XML reader; other text is matched against a keyword table whose
 * rows lead to the reader of each kind. A named kind picks its row directly, and kind 0 means that
 * the text decides. Failures found here are reported through err as 461 for unrecognised text and
 * 426 for an unknown kind.
 */
#include "projection/objects/pe_object_reader.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_adjhcs.h"
#include "projection/objects/pe_array.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_geoxyzcs.h"
#include "projection/objects/pe_htmethod.h"
#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_method.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_unit.h"
#include "projection/objects/pe_verttran.h"
#include "projection/objects/pe_vtmethod.h"
#include "projection/objects/pe_xml_format.h"

#include <cstring>

namespace {

using String_reader = pe_object* (*)(const char* text, pe_err* err);

// A function returning Record* cannot be stored in a String_reader, which returns pe_object*. This
// wrapper has the right signature and converts the result to the base type. Read is a template
// argument, so each instance is an ordinary function whose address can go in the constexpr table.
template <class Record, Record* (*Read)(const char*, pe_err*)>
pe_object* read_as(const char* text, pe_err* err)
{
    return Read(text, err);
}

// This reader takes a third argument, so it does not fit read_as and is wrapped by hand; pe_projcs
// needs the same.
pe_object* read_geogcs(const char* text, pe_err* err)
{
    return pe_geogcs_from_string_errext(text, nullptr, err);
}

pe_object* read_projcs(const char* text, pe_err* err)
{
    return pe_projcs_from_string_errext(text, nullptr, err);
}

pe_object* read_hvdatum(const char* text, pe_err* err)
{
    return pe_hvdatum_from_string_errext(text, err);
}

// A row with a null keyword can be reached only by kind. Where two keywords share a kind, such as
// SPHEROID and ELLIPSOID, both rows must have the same reader, because a search by kind stops at
// the first.
struct Keyword_row
{
    const char* keyword;
    int kind;
    String_reader reader;
};

// Tested in this order: a keyword that begins another (UNIT in LINUNIT's
// text is not at the start, but PROJECTION begins like PROJCS) comes after
// the longer ones its kind needs.
constexpr Keyword_row keywords[] = {
    { "ADJHCS", PE_TYPE_ADJHCS, read_as<pe_adjhcs, pe_adjhcs_from_string_auth_errext> },
    { "VERTTRAN", PE_TYPE_VERTTRAN, read_as<pe_verttran, pe_verttran_from_string_errext> },
    { "HVCOORDSYS", PE_TYPE_HVCOORDSYS, read_as<pe_hvcoordsys, pe_hvcoordsys_from_string_errext> },
    { "COMPD_CS", PE_TYPE_HVCOORDSYS, read_as<pe_hvcoordsys, pe_hvcoordsys_from_string_errext> },
    { "LINUNIT", PE_TYPE_LINUNIT, read_as<pe_unit, pe_linunit_from_string_errext> },
    { "ANGUNIT", PE_TYPE_ANGUNIT, read_as<pe_unit, pe_angunit_from_string_errext> },
    { "AREAUNIT", PE_TYPE_AREAUNIT, read_as<pe_unit, pe_areaunit_from_string_errext> },
    { "UNIT", PE_TYPE_UNIT, read_as<pe_unit, pe_unit_from_string_errext> },
    { "AUTHORITY", PE_TYPE_AUTHORITY, read_as<pe_authority, pe_authority_from_string_errext> },
    { "DISPNAME", PE_TYPE_DISPNAME, read_as<pe_dispname, pe_dispname_from_string_errext> },
    { "METADATA", PE_TYPE_METADATA, read_as<pe_metadata, pe_metadata_from_string_errext> },
    { "ARRAY", PE_TYPE_ARRAY, read_as<pe_array, pe_array_from_string_errext> },
    { "GEOGTRAN", PE_TYPE_GEOGTRAN, read_as<pe_geogtran, pe_geogtran_from_string_errext> },
    { "GEOGCS", PE_TYPE_GEOGCS, read_geogcs },
    { "GEOXYZCS", PE_TYPE_GEOXYZCS, read_as<pe_geoxyzcs, pe_geoxyzcs_from_string_errext> },
    { "PROJCS", PE_TYPE_PROJCS, read_projcs },
    { "PROJECTION", PE_TYPE_PROJECTION, read_as<pe_projection, pe_projection_from_string_errext> },
    { "PARAMETER", PE_TYPE_PARAMETER, read_as<pe_parameter, pe_parameter_from_string_errext> },
    { "VERTCS", PE_TYPE_VERTCS, read_as<pe_vertcs, pe_vertcs_from_string_errext> },
    { "VDATUM", PE_TYPE_VDATUM, read_as<pe_vdatum, pe_vdatum_from_string_errext> },
    { "VERT_DATUM", PE_TYPE_VDATUM, read_as<pe_vdatum, pe_vdatum_from_string_errext> },
    { "HTMETHOD", PE_TYPE_HTMETHOD, read_as<pe_htmethod, pe_htmethod_from_string_errext> },
    { "VTMETHOD", PE_TYPE_VTMETHOD, read_as<pe_vtmethod, pe_vtmethod_from_string_errext> },
    { "METHOD", PE_TYPE_METHOD, read_as<pe_method, pe_method_from_string_errext> },
    { "DATUM", PE_TYPE_DATUM, read_as<pe_datum, pe_datum_from_string_errext> },
    { "PRIMEM", PE_TYPE_PRIMEM, read_as<pe_primem, pe_primem_from_string_errext> },
    { "SPHEROID", PE_TYPE_SPHEROID, read_as<pe_spheroid, pe_spheroid_from_string_errext> },
    { "ELLIPSOID", PE_TYPE_SPHEROID, read_as<pe_spheroid, pe_spheroid_from_string_errext> },
    { nullptr, PE_TYPE_HVDATUM, read_hvdatum },
};

// A horizontal and a vertical system side by side, with no compound keyword
// around them, are one compound.
bool is_loose_compound(const char* text)
{
    // Both halves are needed: a PROJCS or GEOGCS text without a VERTCS in it is not a compound and
    // goes on to the keyword table.
    return (pe_text_find_loose(text, "projcs") != nullptr || pe_text_find_loose(text, "geogcs") != nullptr)
        && pe_text_find_loose(text, "vertcs") != nullptr;
}

// Every kind a caller may request; kinds without a reader yet are read as
// unrecognised text.
constexpr int requestable_kinds[]
    = { 0x1, 0x2, 0x3, 0x4, 0x8, 0x10, 0x20, 0x40, 0x60, 0x80, 0x100, 0x200, 0x300, 0x400, 0x800, 0x1000, 0x2000,
          0x4000, 0x8000, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000, 0x800000, 0x1000000, 0x4000000 };

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Always returns null, so callers can return its result directly.
pe_object* unrecognised(const char* text, pe_err* err)
{
    char head[256];
    const std::size_t length = std::strcspn(text, "]");
    // The report quotes the text only as far as the first closing bracket, or its end if there is
    // none. A length of 20 gives a copy size of 21, and any length from 255 up gives 256, the size
    // of head.
    pe_str_copy_n(head, text, static_cast<int>(length < sizeof head - 1 ? length + 1 : sizeof head));
    pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 461, "pe_object_from_wkt_errext", 's', head);
    return nullptr;
}

} // namespace

pe_object* pe_object_from_wkt_errext(const char* text, pe_err* err)
{
    pe_err_clear(err);
    // Keywords are matched at the start of the text, so leading blanks, brackets and other
    // characters that are not letters are passed over first.
    while (text != nullptr && *text != '\0' && !is_letter(*text))
        ++text;
    // Null text, or text without a single letter, gives null with err cleared and no error
    // reported.
    if (text == nullptr || *text == '\0')
        return nullptr;
    // These two kinds may hold a horizontal and a vertical system side by
    // side, so they are told apart before the loose compound.
    for (const Keyword_row& row : keywords)
        if (row.keyword != nullptr && (row.kind == PE_TYPE_ADJHCS || row.kind == PE_TYPE_VERTTRAN)
            && pe_keyword_match(text, row.keyword) == 0)
            return row.reader(text, err);
    // Must come before the table search. For PROJCS[...],VERTCS[...] the table would stop at the
    // PROJCS row, and the text would go to the reader of a horizontal system alone.
    if (pe_keyword_match(text, "HVCOORDSYS") == 0 || pe_keyword_match(text, "COMPD_CS") == 0 || is_loose_compound(text))
        return pe_hvcoordsys_from_string_errext(text, err);
    // The first matching row wins. Rows without a keyword are skipped, so a PE_TYPE_HVDATUM object
    // is never chosen from text here; the caller has to name that kind.
    for (const Keyword_row& row : keywords)
        if (row.keyword != nullptr && pe_keyword_match(text, row.keyword) == 0)
            return row.reader(text, err);
    return unrecognised(text, err);
}

pe_object* pe_object_from_string_errext(const char* text, pe_err* err)
{
    const char* start = pe_reader_string_start(text, "pe_object_from_string_errext", err);
    if (start == nullptr)
        return nullptr;
    // XML has to be split off here, because pe_object_from_wkt_errext would skip the '<' and take
    // the tag name for a keyword.
    if (*start == '<')
        return pe_xml_str_to_object(0, start, err);
    return pe_object_from_wkt_errext(start, err);
}

pe_object* pe_object_from_wkt_by_type_errext(int kind, const char* text, pe_err* err)
{
    pe_err_clear(err);
    if (kind == 0)
        return pe_object_from_string_errext(text, err);
    // The kind must equal a row's value exactly; it is not used as a mask. The text's own keyword
    // is not compared here, so it is the chosen reader that meets text of another kind.
    for (const Keyword_row& row : keywords)
        if (row.kind == kind)
            return row.reader(text, err);
    // Separates two failures: a kind listed as requestable but without a row gives 461 with the
    // head of the text, while any other value gives 426 with the kind itself.
    for (int requestable : requestable_kinds) {
        if (requestable == kind) {
            const char* start = pe_reader_string_start(text, "pe_object_from_wkt_by_type_errext", err);
            return start != nullptr ? unrecognised(start, err) : nullptr;
        }
    }
    pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 426, "pe_object_from_wkt_by_type_errext", 'x', kind);
    return nullptr;
}

pe_object* pe_object_from_string_by_type_errext(int kind, const char* text, pe_err* err)
{
    const char* start = pe_reader_string_start(text, "pe_object_from_string_by_type_errext", err);
    if (start == nullptr)
        return nullptr;
    // The kind is handed to the XML reader too, so the request holds for both forms of text.
    if (*start == '<')
        return pe_xml_str_to_object(kind, start, err);
    return pe_object_from_wkt_by_type_errext(kind, start, err);
}

// Hands the text to the XML reader without looking for a '<' first, and with kind 0, as
// pe_object_from_string_errext does.
pe_object* pe_object_from_xml(const char* text, pe_err* err)
{
    pe_err_clear(err);
    return pe_xml_str_to_object(0, text, err);
}
