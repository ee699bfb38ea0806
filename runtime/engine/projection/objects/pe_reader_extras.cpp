/*
 * Collects the authority, display name and optional metadata met while an object's tokens are
 * scanned, and frees them when no record takes them over. After give_to() the record holds the
 * same pointers and they stay set here, so release() must not follow it.
 */
#include "projection/objects/pe_reader_extras.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_text_compare.h"

int pe_reader_extras::take(const pe_token_list* tokens, int index, int* next, const char* function, const char* name,
    pe_err* err)
{
    const char* keyword = tokens->tokens[index].text;
    const auto duplicate = [&](int code) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, code, function, 's', name);
        return -1;
    };
    if (pe_name_compare_loose(keyword, "authority", -1) == 0) {
        // Tested before reading, because a second read would overwrite the pointer and lose the
        // first object.
        if (authority != nullptr)
            return duplicate(403);
        authority = pe_authority_from_tokens(tokens, index, next, err);
        return authority != nullptr ? 1 : -1;
    }
    if (pe_name_compare_loose(keyword, "dispname", -1) == 0) {
        if (dispname != nullptr)
            return duplicate(470);
        dispname = pe_dispname_from_tokens(tokens, index, next, err);
        return dispname != nullptr ? 1 : -1;
    }
    if (with_metadata && pe_name_compare_loose(keyword, "metadata", -1) == 0) {
        if (metadata != nullptr)
            return duplicate(472);
        metadata = pe_metadata_from_tokens(tokens, index, next, err);
        // Setting next here moves the scan past the unread metadata whatever the failed reader did
        // with it.
        if (metadata == nullptr && err == nullptr) {
            *next = pe_token_span_end(tokens, index);
            return 1;
        }
        return metadata != nullptr ? 1 : -1;
    }
    return 0;
}

void pe_reader_extras::release()
{
    pe_authority_free(authority);
    pe_dispname_free(dispname);
    pe_metadata_free(metadata);
    // Nulled so that a second release does not free the same objects again.
    authority = nullptr;
    dispname = nullptr;
    metadata = nullptr;
}
