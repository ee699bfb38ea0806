/*
 * Runs an operation on an object of unknown kind by finding the row of function pointers for its
 * kind and calling through it. Status and code with authority sit in the common header, so those
 * two work without a row. The coordinate system functions first narrow the object to geographic or
 * projected and then go through the same rows.
 */
#include "projection/objects/pe_object_ops.h"

#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_kind_ops.h"

namespace {

// The mask ~0 accepts any kind bit, so this check only sorts out invalid objects before kind is
// read. Callers must still expect null for a kind without a row.
const pe_kind_ops_row* ops_of(const pe_object* object)
{
    return pe_object_is(object, ~0) ? pe_kind_ops(static_cast<int>(object->kind)) : nullptr;
}

} // namespace

void pe_object_free(pe_object* object)
{
    if (const pe_kind_ops_row* ops = ops_of(object))
        ops->free(object);
}

int pe_object_equal(const pe_object* a, const pe_object* b)
{
    // Testing b against a's own kind keeps the row's equal function from being given objects of
    // unrelated kinds.
    if (!pe_object_is(a, ~0) || !pe_object_is(b, static_cast<int>(a->kind)))
        return 0;
    const pe_kind_ops_row* ops = ops_of(a);
    return ops != nullptr ? ops->equal(a, b) : 0;
}

int pe_object_to_string(const pe_object* object, char* buffer)
{
    if (buffer == nullptr)
        return -1;
    // Emptied before the lookup, so a refused object leaves an empty string. The buffer must hold
    // PE_BUFFER_MAX characters, as no size is passed in.
    buffer[0] = '\0';
    const pe_kind_ops_row* ops = ops_of(object);
    return ops != nullptr ? ops->to_string(object, nullptr, 0, PE_BUFFER_MAX, buffer) : -1;
}

int pe_object_status(const pe_object* object)
{
    return pe_object_is(object, ~0) ? object->status : 0;
}

pe_authority* pe_object_authority(pe_object* object)
{
    const pe_kind_ops_row* ops = ops_of(object);
    // A row may have no authority function; such a kind gives null, just like an invalid object.
    return ops != nullptr && ops->authority != nullptr ? ops->authority(object) : nullptr;
}

int pe_object_set_display_name(pe_object* object, const char16_t* text)
{
    const pe_kind_ops_row* ops = ops_of(object);
    return ops != nullptr && ops->set_dispname_text != nullptr ? ops->set_dispname_text(object, text) : -1;
}

void pe_object_set_code_authority(pe_object* object, int code, int database_id, const char* authority_name,
    const char* authority_version)
{
    if (!pe_object_is(object, ~0))
        return;
    object->code = code;
    // The id is held in 16 bits, so only values from -32768 to 32767 come through unchanged.
    object->database_id = static_cast<std::int16_t>(database_id);
    pe_str_copy_n(object->authority_name, authority_name, PE_NAME_LEN);
    pe_str_copy_n(object->authority_version, authority_version, PE_VERSION_LEN);
}

// The 0 for other kinds doubles as the test that the functions below use to refuse an object.
int pe_coordsys_type(const pe_object* object)
{
    if (pe_object_is(object, PE_TYPE_GEOGCS))
        return PE_TYPE_GEOGCS;
    return pe_object_is(object, PE_TYPE_PROJCS) ? PE_TYPE_PROJCS : 0;
}

// An object of another kind is left allocated and stays with the caller.
void pe_coordsys_free(pe_object* object)
{
    if (pe_coordsys_type(object) != 0)
        pe_object_free(object);
}

char* pe_coordsys_name(const pe_object* object, char* buffer)
{
    if (buffer == nullptr)
        return nullptr;
    buffer[0] = '\0';
    // For other kinds the name stays empty, but the buffer is still returned; null comes back only
    // for a null buffer.
    if (pe_coordsys_type(object) != 0)
        pe_str_copy_n(buffer, object->name, PE_NAME_LEN);
    return buffer;
}

int pe_coordsys_to_string(const pe_object* object, char* buffer)
{
    return pe_coordsys_to_string_ext(object, nullptr, 0, buffer);
}

int pe_coordsys_to_string_ext(const pe_object* object, const char* dialect, int flags, char* buffer)
{
    if (buffer == nullptr)
        return -1;
    buffer[0] = '\0';
    const pe_kind_ops_row* ops = pe_coordsys_type(object) != 0 ? ops_of(object) : nullptr;
    return ops != nullptr ? ops->to_string(object, dialect, flags, PE_BUFFER_MAX, buffer) : -1;
}
