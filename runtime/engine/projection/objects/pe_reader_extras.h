#pragma once

#include "projection/core/pe_tokenizer.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_dispname.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_record_extras.h"

// The authority, display name and (where a kind has one) metadata that a
// reader collects among an object's sub-objects, freed unless taken over.
struct pe_reader_extras
{
    bool with_metadata = false;
    pe_authority* authority = nullptr;
    pe_dispname* dispname = nullptr;
    pe_metadata* metadata = nullptr;

    // Reads the sub-object at `index` when its keyword is one of these:
    // 1 read (next set after it), -1 failed (a second one is 403, 470 or 472
    // with the object's name), 0 not one of them. A metadata that fails to
    // read without an error record is left out, not a failure.
    int take(const pe_token_list* tokens, int index, int* next, const char* function, const char* name, pe_err* err);
    // Frees whatever was collected.
    void release();
    // Hands what was collected to the object read (metadata only to kinds
    // that have it).
    template <class Record>
    void give_to(Record* record)
    {
        record->authority = authority;
        record->dispname = dispname;
        if constexpr (pe_has_metadata<Record>::value)
            record->metadata = metadata;
    }
};

// Walks the tokens of an object's extent from `index` to `end`: every keyword
// token goes to handle(keyword, index, &next), which gives 1 when it read the
// sub-object (next set after it), 0 to pass it over, -1 to stop; other tokens
// are passed over with their deeper tokens. False when the handler stopped.
template <typename Handler>
bool pe_reader_scan(const pe_token_list* tokens, int index, int end, Handler handle)
{
    while (index < end) {
        if (!pe_token_is_keyword(tokens, index)) {
            index = pe_token_span_end(tokens, index);
            continue;
        }
        int next = index;
        const int result = handle(tokens->tokens[index].text, index, &next);
        if (result < 0)
            return false;
        index = result > 0 ? next : pe_token_span_end(tokens, index);
    }
    return true;
}
