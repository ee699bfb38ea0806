/*
 * Refuses object XML in both directions: a read ends in an error and null, a write in an empty
 * string and -1.
 */
#include "projection/core/pe_xml_format.h"

#include "projection/core/pe_errors.h"

pe_object* pe_xml_str_to_object(int kind, const char* text, pe_err* err)
{
    (void)kind;
    pe_err_clear(err);
    // Null or empty text gives 601; other text, even well-formed XML, gives 602.
    const int code = text == nullptr || *text == '\0' ? 601 : 602;
    pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, code, "pe_xml_str_to_object");
    return nullptr;
}

int pe_xml_object_to_str(const pe_object* object, const char* dialect, int options, int size, char* buffer)
{
    (void)object;
    (void)dialect;
    (void)options;
    (void)size;
    if (buffer != nullptr)
        buffer[0] = '\0';
    return -1;
}
