#pragma once

#include "projection/core/pe_object.h"
#include "projection/core/pe_record_memory.h"

#include <new>

// The parts every kind's constructor, clone and free share.

// A zero-filled record of the kind's type, alone (pe_record_memory), or
// null.
template <class Record>
Record* pe_record_allocate()
{
    void* memory = pe_record_memory(sizeof(Record));
    return memory != nullptr ? new (memory) Record {} : nullptr;
}

// Warning 354 for a name of 80 bytes or more, reported under the function;
// true when the name fits.
bool pe_name_check(const char* name, const char* function, pe_err* err);
// Magic, kind, PE_STATUS_NEW, code -1 and the name cut to 79 bytes.
void pe_header_init(pe_object* object, int kind, const char* name);
// Status, database id, code, alias name and authority texts of a clone.
void pe_header_copy(pe_object* to, const pe_object* from);
// A kind's name getter: the name into out (PE_NAME_LEN bytes), "" for an
// object not of the kind; null, with nothing written, for a null out.
char* pe_header_name(const pe_object* object, int kind, char* out);
// Clears the magic, so stale pointers fail every check, and releases the
// record's memory (pe_record_memory_release).
void pe_record_release(pe_object* object);
// Error 1 "No memory" with the name as argument.
void pe_report_no_memory(const char* name, const char* function, pe_err* err);

// A constructor's record: allocated (error 1 under the function when memory
// is short, null), with its header filled for the kind and the name.
template <class Record>
Record* pe_record_new(int kind, const char* name, const char* function, pe_err* err)
{
    auto* record = pe_record_allocate<Record>();
    if (record == nullptr) {
        pe_report_no_memory(name, function, err);
        return nullptr;
    }
    pe_header_init(record, kind, name);
    return record;
}
