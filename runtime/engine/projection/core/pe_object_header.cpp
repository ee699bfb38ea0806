/*
 * Fills, copies, reads and retires the header that every record begins with. pe_header_init stamps
 * the magic that pe_object_is looks for, and pe_record_release wipes it again. pe_header_copy
 * leaves magic, kind and name alone, so its target must have been through pe_header_init first.
 */
#include "projection/core/pe_object_header.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_text_copy.h"

#include <cstring>

bool pe_name_check(const char* name, const char* function, pe_err* err)
{
    // 79 bytes pass and 80 warn, because the field of PE_NAME_LEN also holds the terminator; a
    // null name passes.
    if (name == nullptr || std::strlen(name) < PE_NAME_LEN)
        return true;
    pe_err_arg(err, PE_ERR_SEVERITY_WARNING, PE_ERR_CATEGORY_ARGUMENT, 354, function, 's', name);
    return false;
}

void pe_header_init(pe_object* object, int kind, const char* name)
{
    object->magic = PE_MAGIC;
    object->kind = static_cast<std::uint32_t>(kind);
    object->status = PE_STATUS_NEW;
    object->database_id = 0;
    object->code = -1;
    pe_name_copy_n(object->name, name, PE_NAME_LEN);
    object->alias_name[0] = '\0';
    object->authority_name[0] = '\0';
    object->authority_version[0] = '\0';
}

char* pe_header_name(const pe_object* object, int kind, char* out)
{
    if (out == nullptr)
        return nullptr;
    pe_str_copy_n(out, pe_object_is(object, kind) ? object->name : "", PE_NAME_LEN);
    return out;
}

void pe_header_copy(pe_object* to, const pe_object* from)
{
    to->status = from->status;
    to->database_id = from->database_id;
    to->code = from->code;
    std::memcpy(to->alias_name, from->alias_name, sizeof to->alias_name);
    std::memcpy(to->authority_name, from->authority_name, sizeof to->authority_name);
    std::memcpy(to->authority_version, from->authority_version, sizeof to->authority_version);
}

void pe_record_release(pe_object* object)
{
    // Must come before the release, after which the record may no longer be touched.
    object->magic = 0;
    pe_record_memory_release(object);
}

void pe_report_no_memory(const char* name, const char* function, pe_err* err)
{
    pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_MEMORY, 1, function, 's', name != nullptr ? name : "");
}
