#pragma once

#include "projection/core/pe_object_header.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_dispname.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_text_writer.h"
#include "projection/objects/pe_xml_format.h"

#include <string>
#include <type_traits>
#include <vector>

// The authority, display name and (for kinds that have one) metadata every
// record kind carries beside its own fields: copied by its clone, freed by
// its free and written at the end of its text alike.

template <class Record, class = void>
struct pe_has_metadata : std::false_type
{
};

template <class Record>
struct pe_has_metadata<Record, std::void_t<decltype(&Record::metadata)>> : std::true_type
{
};

template <class Record>
void pe_extras_copy(Record* copy, const Record* source)
{
    copy->authority = pe_authority_clone(source->authority);
    copy->dispname = pe_dispname_clone(source->dispname);
    if constexpr (pe_has_metadata<Record>::value)
        copy->metadata = pe_metadata_clone(source->metadata);
}

template <class Record>
void pe_extras_free(Record* record)
{
    pe_authority_free(record->authority);
    pe_dispname_free(record->dispname);
    if constexpr (pe_has_metadata<Record>::value)
        pe_metadata_free(record->metadata);
}

// The end of a compound kind's clone: a copy made takes the source's header
// and extras; when none was made, release() frees the sub-objects cloned for
// it.
template <class Record, class Release>
Record* pe_clone_finish(Record* copy, const Record* source, Release release)
{
    if (copy == nullptr) {
        release();
        return nullptr;
    }
    pe_extras_copy(copy, source);
    pe_header_copy(copy, source);
    return copy;
}

// The closing pieces of a record's text: metadata (unless 0x4000), display
// name and authority as the options ask; the authority is made on demand
// from the code, which is why the record is written to.
template <class Record>
void pe_extras_write(const Record* record, const char* dialect, int options, std::vector<std::string>& parts)
{
    const int nested = pe_writer_nested_flags(options);
    if constexpr (pe_has_metadata<Record>::value)
        if ((options & PE_STR_NO_METADATA) == 0)
            parts.push_back(pe_writer_nested(record->metadata, dialect, nested));
    if (pe_writer_wants_dispname(options))
        parts.push_back(pe_dispname_write(record->dispname, nested));
    if (pe_writer_wants_authority(options)) {
        auto* owner = const_cast<Record*>(record);
        parts.push_back(pe_authority_write(pe_slot_authority(owner, owner->authority), nested));
    }
}

// A kind's to-string: the XML writer for option 0x2000, else its text
// writer.
template <class Record>
int pe_writer_to_string(const Record* record, const char* dialect, int options, int size, char* out,
    int (*to_wkt)(const Record*, const char*, int, int, char*))
{
    if ((options & PE_STR_XML) != 0)
        return pe_xml_object_to_str(record, dialect, options, size < 0 ? PE_BUFFER_MAX : size, out);
    return to_wkt(record, dialect, options, size, out);
}

// A kind's text writer: the common first step, the kind's own parts as
// add(nested, parts) gives them (nested being the options a nested writer
// gets), the extras, then KEYWORD["name",part,...] under the name the
// options ask for.
template <class Record, class Add>
int pe_writer_record(
    const Record* record, int kind, const char* keyword, const char* dialect, int options, int size, char* out, Add add)
{
    if (!pe_writer_begin(record, kind, size, out))
        return -1;
    const int nested = pe_writer_nested_flags(options);
    std::vector<std::string> parts;
    add(nested, parts);
    pe_extras_write(record, dialect, options, parts);
    return pe_writer_compose(keyword, pe_writer_name(record, kind, dialect, options), parts, options, size, out);
}
