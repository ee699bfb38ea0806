#pragma once

#include "projection/core/pe_object.h"
#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_reader_extras.h"

// The end every kind's reader shares. When `ready`, the object is built by
// build(canonical) under the canonical form of the name read, keeps the
// text's own spelling as its alias, is marked as read from text and takes
// the extras. When not ready or nothing is built, release() frees the
// sub-objects collected and the extras are freed.
template <class Record, class Build, class Release>
Record* pe_reader_build(
    bool ready, int kind, const char* name, const char* dialect, pe_reader_extras& extras, Build build, Release release)
{
    Record* record = nullptr;
    char alias[PE_NAME_LEN] = "";
    if (ready) {
        char out[PE_NAME_LEN];
        record = build(pe_synonym_to_canonical(kind, name, dialect, out, alias));
    }
    if (record == nullptr) {
        release();
        extras.release();
        return nullptr;
    }
    pe_str_copy_n(record->alias_name, alias, PE_NAME_LEN);
    record->status = PE_STATUS_STRING;
    extras.give_to(record);
    return record;
}

// The same for a kind read without sub-objects of its own.
template <class Record, class Build>
Record* pe_reader_build(
    bool ready, int kind, const char* name, const char* dialect, pe_reader_extras& extras, Build build)
{
    return pe_reader_build<Record>(ready, kind, name, dialect, extras, build, [] {});
}
