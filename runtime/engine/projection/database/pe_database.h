#pragma once

#include "projection/database/pe_factory_record.h"

// The databases the factory searches: a process-wide list, newest first,
// opened on first need from PEDATABASE (the built-in database always, unless
// the text begins with "-"). Every database is reached through its driver's
// table of twelve operations.

struct pe_database;

struct pe_database_ops
{
    int (*open)(pe_database* db, pe_err* err);
    void (*close)(pe_database* db);
    int (*object_kinds)(const pe_database* db);
    int (*create_table)(pe_database* db, int kind, int record_kind, pe_err* err);
    int (*clear_table)(pe_database* db, int kind, int record_kind, pe_err* err);
    int (*notify)(pe_database* db, int first, int second, pe_err* err);
    int (*add_record)(pe_database* db, int kind, int record_kind, const pe_factory_record* record, pe_err* err);
    int (*replace_record)(pe_database* db, int kind, int record_kind, const pe_factory_record* record, pe_err* err);
    int (*remove_record)(pe_database* db, int kind, int record_kind, const void* key, pe_err* err);
    int (*count)(const pe_database* db, int kind, int record_kind);
    int (*read)(const pe_database* db, int kind, int record_kind, int index, pe_factory_record* record);
    int (*search)(
        const pe_database* db, int kind, int record_kind, const void* key, int key_form, pe_factory_record* record);
};

// Option bits of requests and open databases.
constexpr int PE_DB_WRITABLE = 0x1;
constexpr int PE_DB_THREAD_PROTECTED = 0x2;
constexpr int PE_DB_ANY_LOCATION = 0x4;
constexpr int PE_DB_LOADED = 0x8;
constexpr int PE_DB_LOADDATA = 0x10;
constexpr int PE_DB_LOADLAZY = 0x20;
constexpr int PE_DB_RESTRICT = 0x40;
constexpr int PE_DB_USERONLY = 0x80;
constexpr int PE_DB_NOUNLOAD = 0x100;

constexpr int PE_ALL_KINDS = 0x7ffffff;

struct pe_database_request
{
    char name[256];
    char location[256];
    char language[8];
    char user_options[256];
    int options;
    int object_kinds;
    int record_kinds;
    int status;
    char authority_name[PE_NAME_LEN];
    char authority_version[PE_VERSION_LEN];
};

struct pe_database
{
    const pe_database_ops* ops;
    void* driver_state;
    char name[256];
    char location[256];
    char language[8];
    char user_options[256];
    int id;
    int enabled;
    int options;
    int object_kinds;
    int record_kinds;
    int constants[3];
    int status;
    char authority_name[PE_NAME_LEN];
    char authority_version[PE_VERSION_LEN];
    void* driver_hooks[2];
    int (*error_formatter)(
        pe_err* err, int severity, int category, int code, const char* function, const char* format, ...);
    pe_database* next;
};

// One database entry ('name@location(options)'); 0 parsed, -1
// refused. kinds is the caller's kind mask (0: all).
int pe_database_request_parse(pe_database_request* request, const char* text, int kinds);
// The kind mask of an "objtypes=" value and the record-kind mask of a
// "rectypes=" value.
int pe_database_kinds_from_text(const char* text);
int pe_database_record_kinds_from_text(const char* text);

// Opens the databases on first need, once per process and again after
// pe_database_close_all; safe from any number of threads.
void pe_database_init();
// True once the databases have been opened (and not closed since).
bool pe_database_initialized();
void pe_database_set_languages(const char* text);
int pe_database_open_list(const char* text, int kinds);
int pe_database_open(const pe_database_request* request);
pe_database* pe_factory_database_load(const pe_database_request* request);
void pe_database_close_all();
int pe_database_count_geogtran(int id);
int pe_database_read_geogtran(int id, int index, pe_factory_record* record);
// 0 found (record filled), -1 not.
int pe_database_find_record(
    int id, const char* language, int kind, int record_kind, const void* key, int key_form, pe_factory_record* record);
// The ids of the open databases, oldest first, into ids (at most room);
// the number of open databases.
int pe_database_ids(int* ids, int room);
// The open database of an id, or null.
pe_database* pe_database_by_id(int id);
