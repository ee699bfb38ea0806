/*
 * Turns a failure met while scanning a compound object into the answer the scan expects, and
 * remembers it so that complete() refuses the object at the end.
 */
#include "projection/objects/pe_reader_outcome.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_text_copy.h"
#include "projection/lists/pe_lists.h"

int pe_reader_outcome::stop()
{
    refused = true;
    // Without an error record, 0 makes the scan step over the failed sub-object and read on; the
    // refused flag then keeps the failure known.
    return err != nullptr ? -1 : 0;
}

int pe_reader_outcome::fail(int code)
{
    pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, code, function, 's', name);
    return stop();
}

int pe_reader_outcome::fail_parameter(int code, const char* parameter_name)
{
    pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, code, function, "%s: %s", name, parameter_name);
    return stop();
}

bool pe_reader_outcome::complete(std::initializer_list<required> parts)
{
    if (refused)
        return false;
    for (const required& part : parts) {
        if (part.part == nullptr) {
            fail(part.missing);
            return false;
        }
    }
    return true;
}

int pe_reader_outcome::take_parameter(
    const pe_token_list* tokens, const char* dialect, int index, int* after, int kind, pe_parameter** slots)
{
    pe_parameter* parameter = pe_parameter_from_tokens(tokens, dialect, index, after, err);
    if (parameter == nullptr)
        return stop();
    const pe_parameter_def* entry = pe_parmlist_entry_by_name(parameter->name);
    int code = 0;
    // The entry must be found before its kinds and slot can be read. A second parameter for a
    // filled slot gets 411, and the first stays in place.
    if (entry == nullptr)
        code = 423;
    else if ((entry->kinds & kind) == 0)
        code = 424;
    else if (slots[entry->slot] != nullptr)
        code = 411;
    if (code != 0) {
        // The name belongs to the parameter, so it is copied before the free for use in the
        // message.
        char parameter_name[PE_NAME_LEN];
        pe_str_copy_n(parameter_name, parameter->name, PE_NAME_LEN);
        pe_parameter_free(parameter);
        return fail_parameter(code, parameter_name);
    }
    slots[entry->slot] = parameter;
    return 1;
}
