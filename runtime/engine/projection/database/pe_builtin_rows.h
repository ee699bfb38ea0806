#pragma once

#include <cstdint>

// The rows of the built-in database, generated at build time from the EPSG
// data into plain constant arrays. Texts are offsets into pe_builtin_text
// (offset 0 is ""), so the tables need no relocations and no constructors.
// Object tables are sorted by code.

using pe_text_offset = std::uint32_t;

struct pe_builtin_geogcs_row
{
    pe_text_offset name;
    std::int32_t code;
    std::int32_t datum;
    std::int32_t primem;
    std::int32_t angunit;
};

// Projected systems; their parameters are a run of the shared parameter rows.
struct pe_builtin_coordsys_row
{
    pe_text_offset name;
    std::int32_t code;
    std::int32_t geogcs;
    std::int32_t projection;
    std::int32_t linunit;
    std::uint32_t first_parameter;
    std::int32_t parameter_count;
    pe_text_offset definition; // a whole text that replaces the body when not empty
};

struct pe_builtin_parameter_row
{
    std::int32_t code;
    double value;
};

struct pe_builtin_vertcs_row
{
    pe_text_offset name;
    std::int32_t code;
    std::int32_t hvdatum;
    std::int32_t linunit;
    double vertical_shift;
    double direction;
};

struct pe_builtin_hvcoordsys_row
{
    pe_text_offset name;
    std::int32_t code;
    std::int32_t horizontal;
    std::int32_t vertical;
};

struct pe_builtin_datum_row
{
    pe_text_offset name;
    std::int32_t code;
    std::int32_t spheroid;
};

struct pe_builtin_vdatum_row
{
    pe_text_offset name;
    std::int32_t code;
};

struct pe_builtin_spheroid_row
{
    pe_text_offset name;
    std::int32_t code;
    double axis;
    double flattening;
};

struct pe_builtin_primem_row
{
    pe_text_offset name;
    std::int32_t code;
    double longitude;
};

// Linear, angular and area units; tag is the related area or linear unit.
struct pe_builtin_unit_row
{
    pe_text_offset name;
    std::int32_t code;
    double factor;
    pe_text_offset first_text;
    pe_text_offset second_text;
    pe_text_offset short_text;
    std::int32_t tag;
};

struct pe_builtin_geogtran_row
{
    pe_text_offset name;
    std::int32_t code;
    std::int32_t geogcs1;
    std::int32_t geogcs2;
    std::int32_t method;
    pe_text_offset dataset;
    std::uint32_t first_parameter;
    std::int32_t parameter_count;
};

// Vertical transformations: geogcs 0 when the vtmethod needs no positions.
struct pe_builtin_verttran_row
{
    pe_text_offset name;
    std::int32_t code;
    std::int32_t geogcs;
    std::int32_t vertcs1;
    std::int32_t vertcs2;
    std::int32_t vtmethod;
    pe_text_offset dataset;
    std::uint32_t first_parameter;
    std::int32_t parameter_count;
};

struct pe_builtin_area_row
{
    std::int32_t code;
    pe_text_offset name;
    double south;
    double north;
    double west;
    double east;
};

struct pe_builtin_area_index_row
{
    std::int32_t code;
    std::int32_t area;
    double accuracy;
};

struct pe_builtin_description_row
{
    std::int32_t code;
    std::int32_t kind;
    pe_text_offset text;
};

// A code and its replacement, or a code and its status.
struct pe_builtin_pair_row
{
    std::int32_t first;
    std::int32_t second;
};

struct pe_builtin_defstring_row
{
    std::int32_t code;
    pe_text_offset name;
};

struct pe_builtin_synonym_row
{
    pe_text_offset alias;
    pe_text_offset canonical;
    pe_text_offset dialect; // 0: every dialect
    std::int32_t flag;
};

struct pe_builtin_catalog_row
{
    std::int32_t kind;
    std::int32_t code;
    pe_text_offset area;
    pe_text_offset name;
};

extern const char pe_builtin_text[];
