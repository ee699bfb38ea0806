#pragma once

#include "projection/core/pe_tokenizer.h"
#include "projection/objects/pe_reader_build.h"
#include "projection/objects/pe_reader_outcome.h"
#include "projection/objects/pe_reader_support.h"

// The reader every kind made of sub-objects shares: KEYWORD["name",...]
// opened, its sub-objects scanned (authority, display name and metadata go
// to the extras, every other keyword to parts.take), the required ones
// checked by parts.complete, then the record made by parts.make under the
// canonical name and finished as pe_reader_build finishes it. Whatever no
// record takes is freed by parts.release.
//
// The kind's Parts holds the sub-objects collected and provides
//   int take(pe_reader_outcome&, const pe_token_list*, const char* dialect,
//            const char* keyword, int index, int* after)  (as pe_reader_scan's handler)
//   bool complete(pe_reader_outcome&)
//   Record* make(const char* name, pe_err* err)
//   void release()
template <class Record, class Parts>
Record* pe_reader_compound(const pe_token_list* tokens, const char* dialect, int start, int* next, const char* keyword,
    int kind, const char* function, pe_err* err)
{
    int end = 0;
    const char* name = pe_reader_open(tokens, start, next, 2, keyword, function, err, end);
    if (name == nullptr)
        return nullptr;
    pe_reader_extras extras;
    extras.with_metadata = true;
    Parts parts;
    pe_reader_outcome outcome { function, name, err };
    const bool scanned = outcome.scan(tokens, start + 2, end, extras, [&](const char* found, int index, int* after) {
        return parts.take(outcome, tokens, dialect, found, index, after);
    });
    const bool ready = scanned && parts.complete(outcome);
    return pe_reader_build<Record>(
        ready, kind, name, dialect, extras, [&](const char* canonical) { return parts.make(canonical, err); },
        [&] { parts.release(); });
}
