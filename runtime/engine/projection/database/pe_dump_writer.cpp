/*
 * Turns one database row into one line of dump text and writes it to a file. The line opens with a
 * code and a quoted name, and the switch on kind then appends the codes, numbers and texts which
 * that kind carries, in a fixed order. The helpers add the optional parts: parameters, dataset
 * name and unit texts. Everything gathers in a single pe_dump_line that is written in the last
 * step, so the order of the add calls matters.
 */
#include "projection/database/pe_dump.h"
#include "projection/database/pe_dump_line.h"

#include <cmath>

namespace {

constexpr int dump_writer_dataset_code = 100047;

void add_parameters(pe_dump_line& line, const pe_factory_record& row)
{
    // A slot with code 0 is skipped without ending the loop, so gaps between used slots do no
    // harm. The test is on the code alone: a parameter whose value is 0 is still written.
    for (const pe_factory_parameter& slot : row.body.parameters)
        if (slot.code != 0)
            line.add_pair(line.code(PE_TYPE_PARAMETER, slot.code), line.number(slot.value));
}

// The dataset name goes last, as text, after the numeric parameters.
void add_dataset(pe_dump_line& line, const pe_factory_record& row)
{
    if (row.body.dataset[0] != '\0')
        line.add_pair(line.code(PE_TYPE_PARAMETER, dump_writer_dataset_code), row.body.dataset);
}

void add_unit_texts(pe_dump_line& line, const pe_factory_body& body)
{
    // All three texts or none: with only short_text set, the two empty ones are written as well,
    // which keeps each text at its own place in the line.
    if (body.first_text[0] == u'\0' && body.second_text[0] == u'\0' && body.short_text[0] == u'\0')
        return;
    line.add_quoted(body.first_text);
    line.add_quoted(body.second_text);
    line.add_quoted(body.short_text);
}

} // namespace

void pe_dump_write_row(std::FILE* file, const pe_dump_entry* entry, int kind, int options)
{
    if (file == nullptr || entry == nullptr)
        return;
    const pe_factory_record& row = entry->row;
    const pe_factory_body& body = row.body;
    pe_dump_line line(kind, options);
    // Rows of these two kinds refer to an object of another kind, so the code is written under
    // body.object_kind rather than under kind, and the name of that kind follows as an extra
    // field.
    if (kind == PE_TYPE_METADATA || kind == PE_TYPE_AREAINFO) {
        line.add(line.code(body.object_kind, row.code));
        if (kind == PE_TYPE_METADATA)
            line.add(pe_kind_name(body.object_kind));
        else
            line.add_quoted(pe_kind_name(body.object_kind));
    } else {
        line.add(line.code(kind, row.code));
    }
    // The row's name is only a fallback for an entry that has no name of its own.
    line.add_quoted(entry->name[0] != '\0' ? entry->name : row.name);
    switch (kind) {
    case PE_TYPE_GEOGCS:
        line.add(line.code(PE_TYPE_DATUM, body.codes[0]));
        line.add(line.code(PE_TYPE_PRIMEM, body.codes[1]));
        line.add(line.code(PE_TYPE_ANGUNIT, body.codes[2]));
        break;
    case PE_TYPE_PROJCS:
        line.add(line.code(PE_TYPE_GEOGCS, body.codes[0]));
        line.add(line.code(PE_TYPE_PROJECTION, body.codes[1]));
        line.add(line.code(PE_TYPE_LINUNIT, body.codes[2]));
        add_parameters(line, row);
        break;
    case PE_TYPE_VERTCS:
        line.add(line.code(PE_TYPE_HVDATUM, body.codes[0]));
        line.add(line.code(PE_TYPE_LINUNIT, body.codes[1]));
        add_parameters(line, row);
        break;
    case PE_TYPE_GEOXYZCS:
        line.add(line.code(PE_TYPE_GEOGCS, body.codes[0]));
        line.add(line.code(PE_TYPE_LINUNIT, body.codes[1]));
        break;
    case PE_TYPE_HVCOORDSYS:
        line.add(line.code(PE_TYPE_COORDSYS, body.codes[0]));
        line.add(line.code(PE_TYPE_VERTCS, body.codes[1]));
        break;
    case PE_TYPE_DATUM:
        line.add(line.code(PE_TYPE_SPHEROID, body.codes[0]));
        break;
    case PE_TYPE_GEOGTRAN:
        line.add(line.code(PE_TYPE_GEOGCS, body.codes[0]));
        line.add(line.code(PE_TYPE_GEOGCS, body.codes[1]));
        line.add(line.code(PE_TYPE_METHOD, body.codes[2]));
        add_parameters(line, row);
        add_dataset(line, row);
        break;
    case PE_TYPE_VERTTRAN:
        line.add(line.code(PE_TYPE_COORDSYS, body.codes[0]));
        line.add(line.code(PE_TYPE_VERTCS, body.codes[1]));
        line.add(line.code(PE_TYPE_VERTCS, body.codes[2]));
        line.add(line.code(PE_TYPE_VTMETHOD, body.codes[3]));
        add_parameters(line, row);
        add_dataset(line, row);
        break;
    case PE_TYPE_ANGUNIT:
        line.add(line.number(body.values[0]));
        add_unit_texts(line, body);
        break;
    case PE_TYPE_LINUNIT:
    case PE_TYPE_AREAUNIT:
        line.add(line.number(body.values[0]));
        add_unit_texts(line, body);
        // Repeats the condition of add_unit_texts, so this code follows only when the three texts
        // were written. Change both together, or the code could land where the first text belongs.
        // A linear unit refers to an area unit here, and an area unit to a linear one.
        if (body.first_text[0] != u'\0' || body.second_text[0] != u'\0' || body.short_text[0] != u'\0')
            line.add(line.code(kind == PE_TYPE_LINUNIT ? PE_TYPE_AREAUNIT : PE_TYPE_LINUNIT, body.tag));
        break;
    case PE_TYPE_PRIMEM:
        line.add(line.number(body.values[0]));
        break;
    case PE_TYPE_SPHEROID: {
        line.add(line.number(body.values[0]));
        const double flattening = body.values[1];
        constexpr double tiny = 1.0 / 281474976710656.0; // 2^-48
        // The inverse is written: a stored 0.5 gives 2, and 0.0033528 gives about 298.26. Zero has
        // no inverse, and values within 2^-48 of it would give huge ones, so both go out as
        // stored.
        line.add(line.number(flattening == 0.0 || std::abs(flattening) <= tiny ? flattening : 1.0 / flattening));
        break;
    }
    case PE_TYPE_METADATA:
        line.add_pair(line.number(body.extent[0]), line.number(body.extent[1]));
        line.add_pair(line.number(body.extent[2]), line.number(body.extent[3]));
        line.add(line.number(body.extent[4]));
        line.add(line.number(body.extent[5]));
        line.add(line.number(body.accuracy));
        line.add(line.code(body.object_kind, body.area_code));
        break;
    case PE_TYPE_AREAINFO:
        line.add_quoted(body.path);
        break;
    // Any other kind gets a line with just its code and name.
    default:
        break;
    }
    line.write(file);
}
