#pragma once

#include "projection/core/pe_object.h"

#include <cstdint>
#include <string_view>

struct pe_unit;
struct pe_vertcs;

// How the geometry model reaches the projection engine's plain records:
// creation by factory code, the text of coordinate systems, release of held
// objects and the text hash of engine objects.
namespace Vexa_runtimecore::Geometry {

// Each returns a new object owned by the caller, or null. A code the kind
// does not accept leaves error 201 of "pe_factory_by_type_errext" in err (when
// given) and in the engine's log; nothing is thrown.
pe_object* pe_factory_create_projection(int code, pe_err* err = nullptr);
pe_object* pe_factory_create_coordsys(int code, pe_err* err = nullptr);
pe_vertcs* pe_factory_create_vertcs(int code, pe_err* err = nullptr);
pe_object* pe_factory_create_geogtran(int code, pe_err* err = nullptr);
pe_unit* pe_factory_create_areaunit(int code, pe_err* err = nullptr);

// The shortest text of a geographic or projected object into buffer (3072
// bytes): the buffer, empty for anything else; null for a null buffer.
char* coordsys_to_text(const pe_object* object, char* buffer);
// The text of a compound or vertical object (kind bit 0x10 in its type);
// empty for anything else.
char* vertcs_to_text(const pe_object* object, int options, char* buffer);

// Takes the object out of the holder and frees it when it is a geographic or
// projected system; anything else is handed back unfreed.
pe_object* release_coordsys(pe_object*& holder);
void release_vertcs(pe_vertcs*& holder);

// Bernstein's hash over the bytes taken as signed chars, kept to 31 bits.
std::int32_t hash_text(std::string_view text);

} // namespace Vexa_runtimecore::Geometry
