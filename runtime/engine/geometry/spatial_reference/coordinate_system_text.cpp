/*
 * Writes coordinate systems as text through the engine, either as upper-cased cache keys or as
 * text at a chosen verbosity. horizontal_text and vertical_text do the work for single systems and
 * return an empty string for an object of another type. The compound form needs both parts and
 * throws when it cannot be built.
 */
#include "geometry/spatial_reference/coordinate_system_text.h"

#include "geometry/errors/Bad_allocation.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/pe_object_helpers.h"
#include "projection/objects/pe_coordsys.h"
#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_vertcs.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// Passed where the engine expects a level; the verbosities accepted here map to 0 to 2, so keys
// use a level of their own.
constexpr int key_form = 0x80;

// Changes a to z only, without regard to the locale, so a key does not depend on process settings
// and bytes of multi-byte characters stay intact.
void upper_case(char* text)
{
    for (; *text != '\0'; ++text) {
        if (*text >= 'a' && *text <= 'z')
            *text = static_cast<char>(*text - 'a' + 'A');
    }
}

void check_verbosity(int verbosity)
{
    if (verbosity < -1 || verbosity > 1)
        throw_invalid_argument("verbosity");
}

std::string horizontal_text(const pe_object* coordsys, int level)
{
    char text[PE_BUFFER_MAX];
    // Starting empty makes the return well defined when the type test skips the engine call.
    text[0] = '\0';
    if (pe_object_is(coordsys, PE_TYPE_COORDSYS))
        pe_coordsys_to_string_ext(coordsys, nullptr, level, text);
    return text;
}

std::string vertical_text(const pe_object* vertcs, int level)
{
    char text[PE_BUFFER_MAX];
    text[0] = '\0';
    if (pe_object_is(vertcs, PE_TYPE_VERTCS))
        pe_vertcs_to_string(static_cast<const pe_vertcs*>(vertcs), nullptr, level, PE_BUFFER_MAX, text);
    return text;
}

} // namespace

std::string coordinate_system_cache_key(const pe_object* coordsys)
{
    std::string key = horizontal_text(coordsys, key_form);
    upper_case(key.data());
    return key;
}

std::string vertical_coordinate_system_cache_key(const pe_object* vertcs)
{
    std::string key = vertical_text(vertcs, key_form);
    upper_case(key.data());
    return key;
}

std::string coordinate_system_text(const pe_object* coordsys, int verbosity)
{
    check_verbosity(verbosity);
    // The range -1 to 1 is shifted to the engine levels 0 to 2.
    return horizontal_text(coordsys, verbosity + 1);
}

std::string vertical_coordinate_system_text(const pe_object* vertcs)
{
    return vertical_text(vertcs, 0);
}

std::string compound_coordinate_system_text(const pe_object* horizontal, const pe_object* vertical, int verbosity)
{
    check_verbosity(verbosity);
    // The compound takes over the parts it is given, so it gets clones and the caller's objects
    // stay untouched.
    pe_object* horizontal_copy = pe_object_is(horizontal, PE_TYPE_COORDSYS) ? pe_coordsys_clone(horizontal) : nullptr;
    pe_vertcs* vertical_copy
        = pe_object_is(vertical, PE_TYPE_VERTCS) ? pe_vertcs_clone(static_cast<const pe_vertcs*>(vertical)) : nullptr;
    pe_hvcoordsys* compound = horizontal_copy != nullptr && vertical_copy != nullptr
        ? pe_hvcoordsys_new_extended_errext("", horizontal_copy, vertical_copy, nullptr)
        : nullptr;
    // A part of the wrong type, a failed clone and a failed construction all end here. No compound
    // owns the clones yet, so they are released one by one.
    if (compound == nullptr) {
        release_coordsys(horizontal_copy);
        release_vertcs(vertical_copy);
        throw Bad_allocation();
    }
    char text[PE_BUFFER_MAX];
    text[0] = '\0';
    pe_hvcoordsys_to_string(compound, nullptr, verbosity + 1, PE_BUFFER_MAX, text);
    // This also ends the life of both clones. It comes before the return because building the
    // string may throw, and text no longer needs the compound.
    pe_hvcoordsys_free(compound);
    return text;
}

} // namespace Vexa_runtimecore::Geometry
