#pragma once

#include "projection/core/pe_object.h"
#include "projection/objects/pe_parameter.h"

// The flat record a database search fills and from which objects are built.
// Every kind uses the common fields; the body holds what its kind needs (a
// code of 0 means "none").

struct pe_factory_parameter
{
    int code; // 0: the slot is empty
    double value;
};

struct pe_factory_body
{
    // Sub-object codes in the kind's order: geogcs (datum, primem, angunit);
    // projcs (geogcs, projection, linunit); geoxyzcs (geogcs, linunit);
    // vertcs (datum or vdatum, linunit); hvcoordsys (horizontal, vertical);
    // datum (spheroid); geogtran (geogcs 1, geogcs 2, method); verttran
    // (geogcs, vertcs 1, vertcs 2, vtmethod). Pair rows (code changes,
    // deprecations) hold their second code in codes[0].
    int codes[4];
    // Prime meridian longitude; spheroid axis and flattening; unit factor.
    double values[2];
    char dataset[PE_NAME_LEN];
    pe_factory_parameter parameters[PE_PARM_MAX];
    // Units: display, plural and short texts and the related unit.
    char16_t first_text[PE_NAME_LEN];
    char16_t second_text[PE_NAME_LEN];
    char16_t short_text[16];
    int tag;
    // Metadata, descriptions and catalog rows: the kind described, the area
    // and its extent (llon, slat, rlon, nlat, primem, factor), the accuracy.
    int object_kind;
    int area_code;
    double extent[6];
    double accuracy;
    char16_t description[256];
    char path[256]; // catalog path of an areainfo row
    // Synonym rows.
    char alias[PE_NAME_LEN];
    char canonical[PE_NAME_LEN];
    char dialect[PE_VERSION_LEN];
    int flag;
};

struct pe_factory_record
{
    char name[PE_NAME_LEN];
    char16_t display_name[PE_NAME_LEN];
    char authority_name[PE_NAME_LEN];
    char authority_version[PE_VERSION_LEN];
    char definition[PE_BUFFER_MAX];
    int status;
    int database_id;
    int previous_code;
    int code;
    pe_factory_body body;
};

// The key of the synonym searches: an alias (or canonical name) and a dialect.
struct pe_synonym_key
{
    char name[PE_NAME_LEN];
    char dialect[PE_VERSION_LEN];
};

// Key forms of a database search.
constexpr int PE_KEY_CODE = 1;
constexpr int PE_KEY_NAME = 2;
constexpr int PE_KEY_KIND_CODE = 3;
constexpr int PE_KEY_ALIAS = 4;
constexpr int PE_KEY_CANONICAL = 5;
constexpr int PE_KEY_OLD_CODE = 6;
constexpr int PE_KEY_NEW_CODE = 7;

// Record kinds.
constexpr int PE_RECORD_OBJECT = 1;
constexpr int PE_RECORD_CHANGE = 2;
constexpr int PE_RECORD_DEPRECATION = 4;
constexpr int PE_RECORD_SYNONYM = 8;
constexpr int PE_RECORD_ALL = 15;

void pe_factory_record_clear(pe_factory_record* record);
