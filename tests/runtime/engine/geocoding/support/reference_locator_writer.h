#pragma once

#include "support/geometry_storage_writer.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One field of a table of reference records, a value for each record.
struct Reference_field
{
    std::u16string name;
    // Decimal digits, stored as 32-bit numbers; else texts.
    bool number = false;
    // Texts stored as keys of a dictionary (".GGD") that a relationship
    // (".REL") links to the records holding them. An empty text has no key.
    bool coded = false;
    // Of a coded field: its words in a word dictionary (".GGW") linked to the
    // keys holding them (".WDR").
    bool words = false;
    // Of a coded field: groups of spellings of one thing (a standardisation
    // dictionary ".STD" of every spelling, linked by ".STR" to the keys of
    // every spelling of its group).
    std::vector<std::vector<std::u16string>> spellings;
    std::vector<std::u16string> values;
};

// Reference records as a locator's data holds them: fields by position, one
// shape each, and the pairs of coded fields whose key pairs a level-2
// dictionary (".L2D") lists, with a relationship (".REL") of both fields
// from each pair's row to the records holding it.
struct Reference_table
{
    std::vector<Reference_field> fields;
    std::vector<Stored_shape> shapes;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> level2;
};

struct Reference_locator_options
{
    // The geometry id field is the one after the table's fields.
    Geometry_storage_options shapes;
    std::uint32_t storage_block = 256;
    std::int32_t container_block = 4096;
    std::uint32_t seed = 1;
};

// The locator data file of a table: the field list (".FLD"), the
// dictionaries and relationships of the coded fields, the reverse
// relationship of every field and the geometry id (".REV"), the
// relationship from geometry ids to records (".REL"), the geometry
// storage (".SHS", in the order of reference_geometry_ids), the level-2 dictionaries and the bounds (".BOUNDS").
std::string write_reference_locator(const Reference_table& table, const Reference_locator_options& options);

// The geometry id of each record: the shapes are stored in the Z-order of
// their box centres, so that a block holds shapes near each other, and the
// reverse relationship gives each record its shape's id.
std::vector<std::uint32_t> reference_geometry_ids(const Reference_table& table);

// The configuration field indices the file's fields have: their positions.
std::unordered_map<std::string, std::int32_t> reference_field_indices(const Reference_table& table);

// The keys of a coded field: its distinct non-empty texts in code unit order.
std::vector<std::u16string> reference_keys(const Reference_field& field);
