#pragma once

#include <memory>
#include <string>

struct pe_object;

namespace Vexa_runtimecore::Geodatabase {

// An object of the projection engine, freed through its kind's routine.
struct Engine_object_deleter
{
    void operator()(pe_object* object) const;
};
using Engine_object = std::unique_ptr<pe_object, Engine_object_deleter>;

// A geographic or projected coordinate system parsed from its well-known
// text (or XML, when the text starts with "<"): projected when the text
// names "projcs" anywhere, else geographic. The hint ("EPSG" or null) tells
// the parsers whose names the text uses. Null when it does not parse.
Engine_object parse_coordinate_system(const char* text, const char* authority_hint);

// The object's factory code, else its authority's code; 0 for none.
int code_of(pe_object* object);

// The code the engine's code changes pair with the code (the new code of an
// old one, or the old code of a new one), -1 when there is none.
int paired_code(int code);

// The name of the object's authority ("EPSG"); empty when it has none.
std::string authority_name_of(pe_object* object);

// The name of a geographic or projected coordinate system; empty otherwise.
std::string coordsys_name_of(const pe_object* object);

// The engine's well-known text of the object; false when it has none.
bool well_known_text_of(const pe_object* object, std::string& text);

} // namespace Vexa_runtimecore::Geodatabase
