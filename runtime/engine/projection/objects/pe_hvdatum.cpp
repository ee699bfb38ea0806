#include "projection/objects/pe_hvdatum.h"

#include "projection/core/pe_text_compare.h"
#include "projection/objects/pe_reader_support.h"

namespace {

constexpr const char* string_reader = "pe_hvdatum_from_string_errext";

} // namespace

int pe_hvdatum_to_string(const pe_object* datum, const char* dialect, int options, char* out)
{
    if (out == nullptr)
        return -1;
    out[0] = '\0';
    if (pe_object_is(datum, PE_TYPE_DATUM))
        return pe_datum_to_string(static_cast<const pe_datum*>(datum), dialect, options, PE_BUFFER_MAX, out);
    if (pe_object_is(datum, PE_TYPE_VDATUM))
        return pe_vdatum_to_string(static_cast<const pe_vdatum*>(datum), dialect, options, PE_BUFFER_MAX, out);
    return -1;
}

pe_object* pe_hvdatum_from_string_errext(const char* text, pe_err* err)
{
    const char* start = pe_reader_string_start(text, string_reader, err);
    if (start == nullptr)
        return nullptr;
    if (*start == '<')
        return pe_xml_str_to_object(PE_TYPE_HVDATUM, start, err);
    // VERT_DATUM holds no "vdatum" word, yet names a vertical datum too: the
    // geodetic reader would refuse it.
    if (pe_text_find_loose(start, "vdatum") != nullptr || pe_text_find_loose(start, "VERT_DATUM") != nullptr)
        return pe_vdatum_from_string_errext(start, err);
    return pe_datum_from_string_errext(start, err);
}

int pe_hvdatum_equal(const pe_object* a, const pe_object* b)
{
    if (pe_object_is(a, PE_TYPE_DATUM))
        return pe_datum_equal(static_cast<const pe_datum*>(a), static_cast<const pe_datum*>(b));
    if (pe_object_is(a, PE_TYPE_VDATUM))
        return pe_vdatum_equal(static_cast<const pe_vdatum*>(a), static_cast<const pe_vdatum*>(b));
    return 0;
}

pe_object* pe_hvdatum_clone(const pe_object* datum)
{
    if (pe_object_is(datum, PE_TYPE_DATUM))
        return pe_datum_clone(static_cast<const pe_datum*>(datum));
    if (pe_object_is(datum, PE_TYPE_VDATUM))
        return pe_vdatum_clone(static_cast<const pe_vdatum*>(datum));
    return nullptr;
}

void pe_hvdatum_free(pe_object* datum)
{
    if (pe_object_is(datum, PE_TYPE_DATUM))
        pe_datum_free(static_cast<pe_datum*>(datum));
    else if (pe_object_is(datum, PE_TYPE_VDATUM))
        pe_vdatum_free(static_cast<pe_vdatum*>(datum));
}
