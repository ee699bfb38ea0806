/*
 * Turns coordinate system text into projection engine objects and reads codes, names and text back
 * out of them. A parsed object is owned by its Engine_object, whose deleter returns it to the
 * engine, while the reading functions borrow a raw pointer and free nothing. paired_code takes a
 * bare code and searches the engine's database instead.
 */
#include "geodatabase/sql/engine_objects.h"

#include "projection/core/pe_object.h"
#include "projection/database/pe_database.h"
#include "projection/database/pe_factory_record.h"
#include "projection/database/pe_object_code.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_projcs.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>

namespace Vexa_runtimecore::Geodatabase {

void Engine_object_deleter::operator()(pe_object* object) const
{
    pe_object_free(object);
}

Engine_object parse_coordinate_system(const char* text, const char* authority_hint)
{
    if (text == nullptr)
        return nullptr;
    const char* start = text;
    while (std::isspace(static_cast<unsigned char>(*start)))
        ++start;
    pe_err error;
    // XML can describe other kinds of object, so the kind bits are tested; an object that is no
    // coordinate system is freed with the local handle.
    if (*start == '<') {
        Engine_object object(pe_object_from_string_errext(start, &error));
        return object != nullptr && (object->kind & PE_TYPE_COORDSYS) != 0 ? std::move(object) : nullptr;
    }
    bool projected = false;
    // The comparison ignores case and stops at the terminator, so a test near the end of the text
    // reads nothing past it.
    for (const char* p = start; *p != '\0' && !projected; ++p)
        projected = sqlite3_strnicmp(p, "projcs", 6) == 0;
    if (projected)
        return Engine_object(pe_projcs_from_string_errext(start, authority_hint, &error));
    return Engine_object(pe_geogcs_from_string_errext(start, authority_hint, &error));
}

int code_of(pe_object* object)
{
    const int code = pe_object_get_code(object);
    if (code > 0)
        return code;
    const pe_authority* authority = pe_object_authority(object);
    return authority != nullptr ? pe_authority_code(authority) : 0;
}

int paired_code(int code)
{
    pe_database_init();
    // Geographic changes are searched before projected ones, and within a kind the code is tried
    // as an old code first. A record whose new code is 0 gives no answer and the search goes on.
    for (const int kind : { PE_TYPE_GEOGCS, PE_TYPE_PROJCS }) {
        pe_factory_record record;
        if (pe_database_find_record(0, nullptr, kind, PE_RECORD_CHANGE, &code, PE_KEY_OLD_CODE, &record) == 0
            && record.body.codes[0] != 0)
            return record.body.codes[0];
        if (pe_database_find_record(0, nullptr, kind, PE_RECORD_CHANGE, &code, PE_KEY_NEW_CODE, &record) == 0)
            return record.code;
    }
    return -1;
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
    // Cuts the zero filler after the written text; after a false return the string still has its
    // full buffer length.
    text.resize(std::strlen(text.c_str()));
    return true;
}

} // namespace Vexa_runtimecore::Geodatabase
