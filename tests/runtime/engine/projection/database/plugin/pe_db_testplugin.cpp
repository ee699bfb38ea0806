// A plug-in database for the tests of the plug-in driver: two geographic
// systems and one code change in memory, records added when writable, and
// a count of every call the engine makes into it. Built three ways: whole,
// with an entry point that gives no table (PE_TESTPLUGIN_NULL_VECTOR), and
// without the entry point (PE_TESTPLUGIN_NO_ENTRY).

#include "projection/database/pe_database_plugin.h"

#include <cstring>
#include <vector>

#define PE_TESTPLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// Calls into the library after its open; read by the tests.
PE_TESTPLUGIN_EXPORT int pe_db_testplugin_calls;
int pe_db_testplugin_calls = 0;

namespace {

std::vector<pe_factory_record>& rows()
{
    static std::vector<pe_factory_record> records;
    return records;
}

pe_factory_record make_gcs(int code, const char* name)
{
    pe_factory_record record;
    std::memset(&record, 0, sizeof record);
    record.code = code;
    std::strncpy(record.name, name, sizeof record.name - 1);
    record.body.codes[0] = 6326;
    record.body.codes[1] = 8901;
    record.body.codes[2] = 9122;
    return record;
}

int open(pe_database* db, pe_err*)
{
    rows().clear();
    rows().push_back(make_gcs(204001, "Plugin_GCS_A"));
    rows().push_back(make_gcs(204002, "Plugin_GCS_B"));
    db->object_kinds = PE_TYPE_GEOGCS;
    pe_db_testplugin_calls = 0;
    return 0;
}

void close(pe_database*) { }

int object_kinds(const pe_database* db)
{
    ++pe_db_testplugin_calls;
    return db->object_kinds;
}

int table_call(pe_database*, int, int, pe_err*)
{
    ++pe_db_testplugin_calls;
    return 0;
}

int add_record(pe_database*, int kind, int record_kind, const pe_factory_record* record, pe_err*)
{
    ++pe_db_testplugin_calls;
    if (kind != PE_TYPE_GEOGCS || record_kind != PE_RECORD_OBJECT)
        return -1;
    rows().push_back(*record);
    return 0;
}

int remove_record(pe_database*, int, int, const void*, pe_err*)
{
    ++pe_db_testplugin_calls;
    return -1;
}

int count(const pe_database*, int kind, int record_kind)
{
    ++pe_db_testplugin_calls;
    if (kind != PE_TYPE_GEOGCS)
        return 0;
    if (record_kind == PE_RECORD_OBJECT)
        return static_cast<int>(rows().size());
    return record_kind == PE_RECORD_CHANGE ? 1 : 0;
}

int read(const pe_database*, int kind, int record_kind, int index, pe_factory_record* record)
{
    ++pe_db_testplugin_calls;
    if (kind != PE_TYPE_GEOGCS || index < 0)
        return -1;
    if (record_kind == PE_RECORD_CHANGE && index == 0) {
        record->code = 204009;
        record->body.codes[0] = 204001;
        return 0;
    }
    if (record_kind != PE_RECORD_OBJECT || index >= static_cast<int>(rows().size()))
        return -1;
    *record = rows()[static_cast<std::size_t>(index)];
    return 0;
}

int search(const pe_database*, int kind, int record_kind, const void* key, int key_form, pe_factory_record* record)
{
    ++pe_db_testplugin_calls;
    if (kind != PE_TYPE_GEOGCS || record_kind != PE_RECORD_OBJECT || key_form != PE_KEY_CODE)
        return -1;
    for (const pe_factory_record& row : rows())
        if (row.code == *static_cast<const int*>(key)) {
            *record = row;
            return 0;
        }
    return -1;
}

// The variants without an entry point or with a null vector leave it unused.
[[maybe_unused]] const pe_database_ops operations = { open, close, object_kinds, table_call, table_call,
    [](pe_database* db, int kind, int record_kind, pe_err* err) { return table_call(db, kind, record_kind, err); },
    add_record, add_record, remove_record, count, read, search };

} // namespace

#ifndef PE_TESTPLUGIN_NO_ENTRY
PE_TESTPLUGIN_EXPORT const pe_database_ops* pe_database_vector(void)
{
#ifdef PE_TESTPLUGIN_NULL_VECTOR
    return nullptr;
#else
    return &operations;
#endif
}
#endif
