#pragma once

#include <cstdint>

// The projection engine's common records: every object starts with the
// pe_object header, every fallible call takes an optional pe_err. Kinds are
// single bits of a 32-bit word, so a set of kinds is a mask.

constexpr std::uint32_t PE_MAGIC = 0x11235813;

// Kind bits (and the two masks the kind table names).
constexpr int PE_TYPE_NONE = 0;
constexpr int PE_TYPE_GEOGCS = 0x1;
constexpr int PE_TYPE_PROJCS = 0x2;
constexpr int PE_TYPE_COORDSYS = 0x3;
constexpr int PE_TYPE_GEOXYZCS = 0x4;
constexpr int PE_TYPE_VERTCS = 0x8;
constexpr int PE_TYPE_HVCOORDSYS = 0x10;
constexpr int PE_TYPE_DATUM = 0x20;
constexpr int PE_TYPE_VDATUM = 0x40;
constexpr int PE_TYPE_HVDATUM = 0x60;
constexpr int PE_TYPE_GEOGTRAN = 0x80;
constexpr int PE_TYPE_LINUNIT = 0x100;
constexpr int PE_TYPE_ANGUNIT = 0x200;
constexpr int PE_TYPE_UNIT = 0x300;
constexpr int PE_TYPE_PRIMEM = 0x400;
constexpr int PE_TYPE_SPHEROID = 0x800;
constexpr int PE_TYPE_METHOD = 0x1000;
constexpr int PE_TYPE_HTMETHOD = 0x2000;
constexpr int PE_TYPE_PROJECTION = 0x4000;
constexpr int PE_TYPE_PARAMETER = 0x8000;
constexpr int PE_TYPE_AUTHORITY = 0x10000;
constexpr int PE_TYPE_ADJHCS = 0x20000;
constexpr int PE_TYPE_ARRAY = 0x40000;
constexpr int PE_TYPE_VERTTRAN = 0x80000;
constexpr int PE_TYPE_VTMETHOD = 0x100000;
constexpr int PE_TYPE_AREAINFO = 0x200000;
constexpr int PE_TYPE_DESCRIPTION = 0x400000;
constexpr int PE_TYPE_DISPNAME = 0x800000;
constexpr int PE_TYPE_METADATA = 0x1000000;
constexpr int PE_TYPE_DEFSTRING = 0x2000000;
constexpr int PE_TYPE_AREAUNIT = 0x4000000;
// Kinds that can carry an authority code.
constexpr int PE_TYPE_CODED_MASK = 0x418ffff;

// Header status values.
constexpr int PE_STATUS_NONE = 0;
constexpr int PE_STATUS_NEW = 1;
constexpr int PE_STATUS_STRING = 2;
constexpr int PE_STATUS_CODE = 4;
constexpr int PE_STATUS_USER = 8;
constexpr int PE_STATUS_CODECHANGE = 0x10;
constexpr int PE_STATUS_DISCONTINUED = 0x20;
constexpr int PE_STATUS_DEAD = 0x40;
constexpr int PE_STATUS_DONOTUSE = 0x80;

constexpr int PE_NAME_LEN = 80;
constexpr int PE_VERSION_LEN = 16;
// The default text buffer of writers and readers.
constexpr int PE_BUFFER_MAX = 3072;

// The header every object starts with, in this order.
struct pe_object
{
    std::uint32_t magic;
    std::uint32_t kind;
    std::int16_t status;
    std::int16_t database_id;
    std::int32_t code; // -1 not looked up yet, 0 none
    char name[PE_NAME_LEN];
    char alias_name[PE_NAME_LEN]; // the name as the text read spelled it
    char authority_name[PE_NAME_LEN];
    char authority_version[PE_VERSION_LEN];
};

// Error record, owned by the caller; the most severe report is kept.
struct pe_err
{
    int severity;
    int category;
    int code;
    char function[256];
    char message[256];
};

constexpr int PE_ERR_SEVERITY_INFO = 1;
constexpr int PE_ERR_SEVERITY_WARNING = 2;
constexpr int PE_ERR_SEVERITY_ERROR = 4;

constexpr int PE_ERR_CATEGORY_MEMORY = 1;
constexpr int PE_ERR_CATEGORY_OBJEDIT = 2;
constexpr int PE_ERR_CATEGORY_FACTORY = 4;
constexpr int PE_ERR_CATEGORY_ARGUMENT = 8;
constexpr int PE_ERR_CATEGORY_TEXT = 16;
constexpr int PE_ERR_CATEGORY_DATABASE = 32;

// True when the pointer is a live object whose kind intersects the mask.
// Inline: every constructor, clone, free and accessor asks it of each part.
inline bool pe_object_is(const void* object, int kind_mask)
{
    const auto* header = static_cast<const pe_object*>(object);
    return header != nullptr && header->magic == PE_MAGIC && (static_cast<int>(header->kind) & kind_mask) != 0;
}

// The kind table: names and short names match case-insensitively with '-'
// equal to '_'; 0 when nothing matches. pe_kind_name gives "" for 0 or an
// unknown bit.
int pe_kind_from_name(const char* name);
int pe_kind_from_name_or_short(const char* name);
const char* pe_kind_name(int kind);
// The 3-letter short name ("gcs", "pcs", ...), "" like pe_kind_name.
const char* pe_kind_short_name(int kind);

// A status from a database option or record: digits give their value masked
// to 8 bits, else a status name or short word, else 0.
int pe_status_from_text(const char* text);
// The short word of a status value ("do_not_use" for 0x80), null when the
// value is no single status.
const char* pe_status_word(int status);
