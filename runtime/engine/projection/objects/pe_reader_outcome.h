#pragma once

#include "projection/core/pe_tokenizer.h"
#include "projection/objects/pe_parameter.h"

// How the reader of a kind with sub-objects answers its scan when something
// is wrong: with an error record the first failure stops the scan; without
// one the scan reads on to the end and the object is refused afterwards.
// The answers are those of pe_reader_scan's handler.
struct pe_reader_outcome
{
    const char* function;
    const char* name;
    pe_err* err;
    bool refused = false;

    // A sub-reader failed and reported it itself.
    int stop();
    // Error `code` of the text category with the object's name.
    int fail(int code);
    // Error `code` with the message "object: parameter".
    int fail_parameter(int code, const char* parameter_name);

    // Reads one sub-object into its slot: `duplicate` when the slot is
    // already filled, else whatever `read()` gives (null means it failed).
    template <class Kind, class Read>
    int take_once(Kind*& slot, int duplicate, Read read)
    {
        if (slot != nullptr)
            return fail(duplicate);
        slot = read();
        return slot != nullptr ? 1 : stop();
    }

    // Reads a PARAMETER into its slot of the parameter table: 423 for a name
    // in no entry, 424 for an entry the kind may not hold, 411 for a slot
    // already filled (the parameter is then freed).
    int take_parameter(
        const pe_token_list* tokens, const char* dialect, int index, int* after, int kind, pe_parameter** slots);
};
