/*
 * Gives the database searches one uniform view of constant tables whose rows differ in shape from
 * kind to kind. Names and texts in the rows are offsets into one shared text block, resolved by
 * pe_builtin_string when a row is read. pe_builtin_object_table_of picks the view of a kind, and
 * its fill function copies one row into a factory record, with related objects given as codes
 * rather than built. The name, area, description and catalog tables are handed out as spans of
 * pointer and count. The fillers write just the fields their kind uses, so the record has to be
 * cleared beforehand.
 */
#include "projection/database/pe_builtin_tables.h"

#include "projection/core/pe_object.h"
#include "projection/core/pe_text_copy.h"
#include "projection/lists/pe_lists.h"

// The generated arrays (see generator/generate_builtin_tables.py).
#define PE_BUILTIN_TABLE(Row, name)                                                                                    \
    extern const Row name[];                                                                                           \
    extern const int name##_count;
// The arrays have an unknown bound here, so sizeof cannot give their length and the count variable
// has to travel with the pointer. The row type must match the one in the definition, as it sets
// the stride by which rows are read.
PE_BUILTIN_TABLE(pe_builtin_geogcs_row, pe_builtin_geogcs_rows)
PE_BUILTIN_TABLE(pe_builtin_coordsys_row, pe_builtin_projcs_rows)
PE_BUILTIN_TABLE(pe_builtin_parameter_row, pe_builtin_projcs_parameters)
PE_BUILTIN_TABLE(pe_builtin_vertcs_row, pe_builtin_vertcs_rows)
PE_BUILTIN_TABLE(pe_builtin_hvcoordsys_row, pe_builtin_hvcoordsys_rows)
PE_BUILTIN_TABLE(pe_builtin_datum_row, pe_builtin_datum_rows)
PE_BUILTIN_TABLE(pe_builtin_vdatum_row, pe_builtin_vdatum_rows)
PE_BUILTIN_TABLE(pe_builtin_spheroid_row, pe_builtin_spheroid_rows)
PE_BUILTIN_TABLE(pe_builtin_primem_row, pe_builtin_primem_rows)
PE_BUILTIN_TABLE(pe_builtin_unit_row, pe_builtin_linunit_rows)
PE_BUILTIN_TABLE(pe_builtin_unit_row, pe_builtin_angunit_rows)
PE_BUILTIN_TABLE(pe_builtin_unit_row, pe_builtin_areaunit_rows)
PE_BUILTIN_TABLE(pe_builtin_geogtran_row, pe_builtin_geogtran_rows)
PE_BUILTIN_TABLE(pe_builtin_parameter_row, pe_builtin_geogtran_parameters)
PE_BUILTIN_TABLE(pe_builtin_verttran_row, pe_builtin_verttran_rows)
PE_BUILTIN_TABLE(pe_builtin_parameter_row, pe_builtin_verttran_parameters)
PE_BUILTIN_TABLE(pe_builtin_area_row, pe_builtin_area_rows)
PE_BUILTIN_TABLE(pe_builtin_area_index_row, pe_builtin_geogcs_areas)
PE_BUILTIN_TABLE(pe_builtin_area_index_row, pe_builtin_projcs_areas)
PE_BUILTIN_TABLE(pe_builtin_area_index_row, pe_builtin_vertcs_areas)
PE_BUILTIN_TABLE(pe_builtin_area_index_row, pe_builtin_hvcoordsys_areas)
PE_BUILTIN_TABLE(pe_builtin_area_index_row, pe_builtin_geogtran_areas)
PE_BUILTIN_TABLE(pe_builtin_area_index_row, pe_builtin_verttran_areas)
PE_BUILTIN_TABLE(pe_builtin_description_row, pe_builtin_description_rows)
PE_BUILTIN_TABLE(pe_builtin_catalog_row, pe_builtin_catalog_rows)
#define PE_BUILTIN_NAME_TABLES(kind)                                                                                   \
    PE_BUILTIN_TABLE(pe_builtin_pair_row, pe_builtin_##kind##_changes)                                                 \
    PE_BUILTIN_TABLE(pe_builtin_pair_row, pe_builtin_##kind##_deprecations)                                            \
    PE_BUILTIN_TABLE(pe_builtin_defstring_row, pe_builtin_##kind##_defstrings)                                         \
    PE_BUILTIN_TABLE(pe_builtin_defstring_row, pe_builtin_##kind##_defstring_alternatives)                             \
    PE_BUILTIN_TABLE(pe_builtin_synonym_row, pe_builtin_##kind##_synonyms)
PE_BUILTIN_NAME_TABLES(geogcs)
PE_BUILTIN_NAME_TABLES(projcs)
PE_BUILTIN_NAME_TABLES(vertcs)
PE_BUILTIN_NAME_TABLES(hvcoordsys)
PE_BUILTIN_NAME_TABLES(datum)
PE_BUILTIN_NAME_TABLES(vdatum)
PE_BUILTIN_NAME_TABLES(geogtran)
PE_BUILTIN_NAME_TABLES(verttran)
PE_BUILTIN_NAME_TABLES(linunit)
PE_BUILTIN_NAME_TABLES(angunit)
PE_BUILTIN_NAME_TABLES(primem)
PE_BUILTIN_NAME_TABLES(spheroid)
PE_BUILTIN_NAME_TABLES(areaunit)

namespace {

// Deduces the row type from the array, so a call names just the array and its count. The rows are
// viewed, not copied.
template <class Row>
pe_builtin_span<Row> span(const Row* rows, int count)
{
    return { rows, count };
}

// Common first step of the fillers. The name is an offset into the shared text, and the copy is
// limited by the size of the record's name field.
void copy_name(pe_factory_record* record, pe_text_offset name, int code)
{
    pe_str_copy_n(record->name, pe_builtin_string(name), sizeof record->name);
    record->code = code;
}

// Each parameter goes to the slot its list entry names, so records are
// ordered by slot whatever the order of the row.
void place_parameters(pe_factory_record* record, const pe_builtin_parameter_row* shared, std::uint32_t first, int count)
{
    // The rows of a kind share one parameter array and each row marks a run of it: first 40 and
    // count 3 read entries 40, 41 and 42. A count of 0 leaves the slots untouched.
    for (int i = 0; i < count; ++i) {
        const pe_builtin_parameter_row& row = shared[first + static_cast<std::uint32_t>(i)];
        const int slot = pe_parmlist_slot_by_code(row.code);
        // A code without a usable slot is skipped and not reported; the test also keeps the write
        // inside the parameters array. If two codes had the same slot, the later one would stay.
        if (slot >= 0 && slot < PE_PARM_MAX)
            record->body.parameters[slot] = { row.code, row.value };
    }
}

// Serves linear, angular and area units alike, since their three tables share one row type.
void fill_unit(const pe_builtin_unit_row& row, pe_factory_record* record)
{
    copy_name(record, row.name, row.code);
    record->body.values[0] = row.factor;
    // The record holds these texts as UTF-16 while the tables store UTF-8. The limits are
    // constants rather than a sizeof as in copy_name, so they must be kept in step with the
    // lengths of the fields.
    pe_utf8_to_utf16(record->body.first_text, pe_builtin_string(row.first_text), PE_NAME_LEN);
    pe_utf8_to_utf16(record->body.second_text, pe_builtin_string(row.second_text), PE_NAME_LEN);
    pe_utf8_to_utf16(record->body.short_text, pe_builtin_string(row.short_text), 16);
    record->body.tag = row.tag;
}

// Rows, Count and Fill are template arguments, not function parameters, so the lambdas can use
// them without a capture. Only lambdas that capture nothing convert to the plain function pointers
// the view holds.
template <class Row, const Row* Rows, const int* Count, void (*Fill)(const Row&, pe_factory_record*)>
pe_builtin_object_table table_for(int kind)
{
    // The accessors do not check the index, so callers must keep it between 0 and count - 1.
    return { kind, *Count, [](int index) { return static_cast<int>(Rows[index].code); },
        [](int index) { return pe_builtin_string(Rows[index].name); },
        [](int index, pe_factory_record* record) { Fill(Rows[index], record); } };
}

// Which object a slot of codes refers to depends on the kind. Here 0 is the datum, 1 the primem
// and 2 the angunit, and whoever reads the record must use the same order.
void fill_geogcs(const pe_builtin_geogcs_row& row, pe_factory_record* record)
{
    copy_name(record, row.name, row.code);
    record->body.codes[0] = row.datum;
    record->body.codes[1] = row.primem;
    record->body.codes[2] = row.angunit;
}

// Of the fillers here, this one alone sets record->definition. first_parameter is an index into
// the projcs parameter array and would mean nothing in the geogtran or verttran one.
void fill_projcs(const pe_builtin_coordsys_row& row, pe_factory_record* record)
{
    copy_name(record, row.name, row.code);
    pe_str_copy_n(record->definition, pe_builtin_string(row.definition), sizeof record->definition);
    record->body.codes[0] = row.geogcs;
    record->body.codes[1] = row.projection;
    record->body.codes[2] = row.linunit;
    place_parameters(record, pe_builtin_projcs_parameters, row.first_parameter, row.parameter_count);
}

void fill_vertcs(const pe_builtin_vertcs_row& row, pe_factory_record* record)
{
    copy_name(record, row.name, row.code);
    record->body.codes[0] = row.hvdatum;
    record->body.codes[1] = row.linunit;
    // The row stores both values itself, so they go straight to slots 0 and 1 without the lookup
    // in place_parameters. Their codes are not in the row and are supplied here.
    record->body.parameters[0] = { 100006, row.vertical_shift };
    record->body.parameters[1] = { 100007, row.direction };
}

// Both halves are kept as codes, the horizontal one first; nothing else of them is copied, so they
// have to be looked up separately.
void fill_hvcoordsys(const pe_builtin_hvcoordsys_row& row, pe_factory_record* record)
{
    copy_name(record, row.name, row.code);
    record->body.codes[0] = row.horizontal;
    record->body.codes[1] = row.vertical;
}

void fill_datum(const pe_builtin_datum_row& row, pe_factory_record* record)
{
    copy_name(record, row.name, row.code);
    record->body.codes[0] = row.spheroid;
}

// There is nothing to set beyond name and code, so the body stays as the caller left it.
void fill_vdatum(const pe_builtin_vdatum_row& row, pe_factory_record* record)
{
    copy_name(record, row.name, row.code);
}

// values[0] is the axis here, but the factor for a unit and the longitude for a primem, so the
// record can be read only with its kind known.
void fill_spheroid(const pe_builtin_spheroid_row& row, pe_factory_record* record)
{
    copy_name(record, row.name, row.code);
    record->body.values[0] = row.axis;
    record->body.values[1] = row.flattening;
}

void fill_primem(const pe_builtin_primem_row& row, pe_factory_record* record)
{
    copy_name(record, row.name, row.code);
    record->body.values[0] = row.longitude;
}

// The order of slots 0 and 1 carries the direction from geogcs1 to geogcs2; exchanging them would
// turn the transformation round.
void fill_geogtran(const pe_builtin_geogtran_row& row, pe_factory_record* record)
{
    copy_name(record, row.name, row.code);
    record->body.codes[0] = row.geogcs1;
    record->body.codes[1] = row.geogcs2;
    record->body.codes[2] = row.method;
    pe_str_copy_n(record->body.dataset, pe_builtin_string(row.dataset), sizeof record->body.dataset);
    place_parameters(record, pe_builtin_geogtran_parameters, row.first_parameter, row.parameter_count);
}

// The slots differ from those of a geogtran: the geogcs comes first and the two vertical systems
// follow in 1 and 2, which moves the method to slot 3.
void fill_verttran(const pe_builtin_verttran_row& row, pe_factory_record* record)
{
    copy_name(record, row.name, row.code);
    record->body.codes[0] = row.geogcs;
    record->body.codes[1] = row.vertcs1;
    record->body.codes[2] = row.vertcs2;
    record->body.codes[3] = row.vtmethod;
    pe_str_copy_n(record->body.dataset, pe_builtin_string(row.dataset), sizeof record->body.dataset);
    place_parameters(record, pe_builtin_verttran_parameters, row.first_parameter, row.parameter_count);
}

} // namespace

// Kinds are compared for equality, not bit by bit, so a combined kind such as PE_TYPE_UNIT gives
// null and has to be split by the caller. The returned view lives until the program ends and is
// not to be freed.
const pe_builtin_object_table* pe_builtin_object_table_of(int kind)
{
    // Built on the first call; the language makes this initialisation run once even when several
    // threads arrive together. The template arguments of an entry must belong together, since the
    // count of another array could let an index run past the rows.
    static const pe_builtin_object_table tables[] = {
        table_for<pe_builtin_geogcs_row, pe_builtin_geogcs_rows, &pe_builtin_geogcs_rows_count, fill_geogcs>(
            PE_TYPE_GEOGCS),
        table_for<pe_builtin_coordsys_row, pe_builtin_projcs_rows, &pe_builtin_projcs_rows_count, fill_projcs>(
            PE_TYPE_PROJCS),
        table_for<pe_builtin_vertcs_row, pe_builtin_vertcs_rows, &pe_builtin_vertcs_rows_count, fill_vertcs>(
            PE_TYPE_VERTCS),
        table_for<pe_builtin_hvcoordsys_row, pe_builtin_hvcoordsys_rows, &pe_builtin_hvcoordsys_rows_count,
            fill_hvcoordsys>(PE_TYPE_HVCOORDSYS),
        table_for<pe_builtin_datum_row, pe_builtin_datum_rows, &pe_builtin_datum_rows_count, fill_datum>(PE_TYPE_DATUM),
        table_for<pe_builtin_vdatum_row, pe_builtin_vdatum_rows, &pe_builtin_vdatum_rows_count, fill_vdatum>(
            PE_TYPE_VDATUM),
        table_for<pe_builtin_geogtran_row, pe_builtin_geogtran_rows, &pe_builtin_geogtran_rows_count, fill_geogtran>(
            PE_TYPE_GEOGTRAN),
        table_for<pe_builtin_verttran_row, pe_builtin_verttran_rows, &pe_builtin_verttran_rows_count, fill_verttran>(
            PE_TYPE_VERTTRAN),
        table_for<pe_builtin_unit_row, pe_builtin_linunit_rows, &pe_builtin_linunit_rows_count, fill_unit>(
            PE_TYPE_LINUNIT),
        table_for<pe_builtin_unit_row, pe_builtin_angunit_rows, &pe_builtin_angunit_rows_count, fill_unit>(
            PE_TYPE_ANGUNIT),
        table_for<pe_builtin_unit_row, pe_builtin_areaunit_rows, &pe_builtin_areaunit_rows_count, fill_unit>(
            PE_TYPE_AREAUNIT),
        table_for<pe_builtin_primem_row, pe_builtin_primem_rows, &pe_builtin_primem_rows_count, fill_primem>(
            PE_TYPE_PRIMEM),
        table_for<pe_builtin_spheroid_row, pe_builtin_spheroid_rows, &pe_builtin_spheroid_rows_count, fill_spheroid>(
            PE_TYPE_SPHEROID),
    };
    for (const pe_builtin_object_table& table : tables)
        if (table.kind == kind)
            return &table;
    return nullptr;
}

// Pastes the kind into the names of five arrays and their counts, so geogcs gives
// pe_builtin_geogcs_changes and its companions. The values are positional and must follow the
// field order of pe_builtin_name_tables. Swapping changes and deprecations would still compile, as
// both have the same row type.
#define PE_NAMES(kind_bit, prefix, kind)                                                                               \
    pe_builtin_name_tables                                                                                             \
    {                                                                                                                  \
        kind_bit, prefix, span(pe_builtin_##kind##_changes, pe_builtin_##kind##_changes_count),                        \
            span(pe_builtin_##kind##_deprecations, pe_builtin_##kind##_deprecations_count),                            \
            span(pe_builtin_##kind##_defstrings, pe_builtin_##kind##_defstrings_count),                                \
            span(pe_builtin_##kind##_defstring_alternatives, pe_builtin_##kind##_defstring_alternatives_count),        \
            span(pe_builtin_##kind##_synonyms, pe_builtin_##kind##_synonyms_count)                                     \
    }

const pe_builtin_name_tables* pe_builtin_names()
{
    // Linunit and angunit share the prefix PE_U_, so the prefix alone does not settle the kind,
    // and linunit comes first. The value-initialised last row has kind 0, which ends walks that
    // are given no count.
    static const pe_builtin_name_tables tables[] = {
        PE_NAMES(PE_TYPE_GEOGCS, "PE_GCS_", geogcs),
        PE_NAMES(PE_TYPE_PROJCS, "PE_PCS_", projcs),
        PE_NAMES(PE_TYPE_VERTCS, "PE_VCS_", vertcs),
        PE_NAMES(PE_TYPE_HVCOORDSYS, "PE_HVC_", hvcoordsys),
        PE_NAMES(PE_TYPE_DATUM, "PE_D_", datum),
        PE_NAMES(PE_TYPE_VDATUM, "PE_VERTD_", vdatum),
        PE_NAMES(PE_TYPE_GEOGTRAN, "PE_GT_", geogtran),
        PE_NAMES(PE_TYPE_VERTTRAN, "PE_VT_", verttran),
        PE_NAMES(PE_TYPE_LINUNIT, "PE_U_", linunit),
        PE_NAMES(PE_TYPE_ANGUNIT, "PE_U_", angunit),
        PE_NAMES(PE_TYPE_AREAUNIT, "PE_AU_", areaunit),
        PE_NAMES(PE_TYPE_PRIMEM, "PE_PM_", primem),
        PE_NAMES(PE_TYPE_SPHEROID, "PE_S_", spheroid),
        pe_builtin_name_tables {},
    };
    return tables;
}

// Relies on the end row: a kind without an entry, and kind 0 itself, reach it and give null.
const pe_builtin_name_tables* pe_builtin_names_of(int kind)
{
    for (const pe_builtin_name_tables* tables = pe_builtin_names(); tables->kind != 0; ++tables)
        if (tables->kind == kind)
            return tables;
    return nullptr;
}

pe_builtin_span<pe_builtin_area_row> pe_builtin_areas()
{
    return span(pe_builtin_area_rows, pe_builtin_area_rows_count);
}

// The extern declaration in the header gives this array external linkage; a const at namespace
// scope would otherwise be local to this file. PE_TYPE_GEOXYZCS keeps its place in the order
// although pe_builtin_area_index has no rows for it.
const int pe_builtin_area_index_kinds[7] = { PE_TYPE_GEOGCS, PE_TYPE_PROJCS, PE_TYPE_VERTCS, PE_TYPE_GEOXYZCS,
    PE_TYPE_HVCOORDSYS, PE_TYPE_GEOGTRAN, PE_TYPE_VERTTRAN };

pe_builtin_span<pe_builtin_area_index_row> pe_builtin_area_index(int kind)
{
    switch (kind) {
    case PE_TYPE_GEOGCS:
        return span(pe_builtin_geogcs_areas, pe_builtin_geogcs_areas_count);
    case PE_TYPE_PROJCS:
        return span(pe_builtin_projcs_areas, pe_builtin_projcs_areas_count);
    case PE_TYPE_VERTCS:
        return span(pe_builtin_vertcs_areas, pe_builtin_vertcs_areas_count);
    case PE_TYPE_HVCOORDSYS:
        return span(pe_builtin_hvcoordsys_areas, pe_builtin_hvcoordsys_areas_count);
    case PE_TYPE_GEOGTRAN:
        return span(pe_builtin_geogtran_areas, pe_builtin_geogtran_areas_count);
    case PE_TYPE_VERTTRAN:
        return span(pe_builtin_verttran_areas, pe_builtin_verttran_areas_count);
    default:
        // The row type is spelled out because it cannot be deduced from a null pointer.
        // PE_TYPE_GEOXYZCS ends up here too; with a count of 0, a loop over the span does nothing
        // and the null rows are not read.
        return span<pe_builtin_area_index_row>(nullptr, 0);
    }
}

pe_builtin_span<pe_builtin_description_row> pe_builtin_descriptions()
{
    return span(pe_builtin_description_rows, pe_builtin_description_rows_count);
}

// Given whole and without a kind argument, like the areas and descriptions, so picking rows is
// left to the caller.
pe_builtin_span<pe_builtin_catalog_row> pe_builtin_catalog()
{
    return span(pe_builtin_catalog_rows, pe_builtin_catalog_rows_count);
}
