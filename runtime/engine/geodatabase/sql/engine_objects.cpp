#include "geodatabase/sql/engine_objects.h"

#include "projection/core/pe_object.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_object_ops.h"

#include <cstring>

namespace Vexa_runtimecore::Geodatabase {

void Engine_object_deleter::operator()(pe_object* object) const
{
    pe_object_free(object);
}

std::string authority_name_of(pe_object* object)
{
    const pe_authority* authority = pe_object_authority(object);
    if (authority == nullptr)
        return {};
    char name[PE_NAME_LEN] = {};
    pe_authority_name(authority, name);
    return name;
}

std::string coordsys_name_of(const pe_object* object)
{
    char name[PE_NAME_LEN] = {};
    pe_coordsys_name(object, name);
    return name;
}

bool well_known_text_of(const pe_object* object, std::string& text)
{
    // The engine writes at most PE_BUFFER_MAX bytes.
    text.assign(PE_BUFFER_MAX, '\0');
    if (pe_object_to_string(object, text.data()) != 0)
        return false;
    text.resize(std::strlen(text.c_str()));
    return true;
}

} // namespace Vexa_runtimecore::Geodatabase
