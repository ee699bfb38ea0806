#pragma once

#include "projection/core/pe_tokenizer.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_reader_extras.h"

#include <initializer_list>

// How the reader of a kind with sub-objects answers its scan when something
// is wrong: with an error record the first failure stops the scan; without
// one the scan reads on to the end and the object is refused afterwards.
// The answers are those of pe_reader_scan's handler.
struct pe_reader_outcome
{
    // A sub-object the kind cannot do without, and the error for its absence.
    struct required
    {
        const void* part;
        int missing;
    };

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

    // True when nothing was refused and every required sub-object was read;
    // else false, after the error of the first one missing.
    bool complete(std::initializer_list<required> parts);

    // Scans the object's sub-objects from `index` to `end`: its authority,
    // display name and metadata go to `extras`, every other keyword to
    // handle(keyword, index, &next), which answers as pe_reader_scan's.
    template <class Handler>
    bool scan(const pe_token_list* tokens, int index, int end, pe_reader_extras& extras, Handler handle)
    {
        return pe_reader_scan(tokens, index, end, [&](const char* keyword, int at, int* after) {
            const int taken = extras.take(tokens, at, after, function, name, err);
            if (taken < 0)
                return stop();
            if (taken > 0)
                return taken;
            return handle(keyword, at, after);
        });
    }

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
