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

// The name of the object's authority ("EPSG"); empty when it has none.
std::string authority_name_of(pe_object* object);

// The name of a geographic or projected coordinate system; empty otherwise.
std::string coordsys_name_of(const pe_object* object);

// The engine's well-known text of the object; false when it has none.
bool well_known_text_of(const pe_object* object, std::string& text);

} // namespace Vexa_runtimecore::Geodatabase
