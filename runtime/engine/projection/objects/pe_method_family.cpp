/*
 * Stores a code and its authority texts in a method's header, with null texts kept as empty and
 * the database id cleared.
 */
#include "projection/objects/pe_method_family.h"

void pe_method_family_set_code(pe_object* method, int code, const char* authority_name, const char* authority_version)
{
    method->code = code;
    method->database_id = 0;
    pe_str_copy_n(method->authority_name, authority_name != nullptr ? authority_name : "", PE_NAME_LEN);
    pe_str_copy_n(method->authority_version, authority_version != nullptr ? authority_version : "", PE_VERSION_LEN);
}
