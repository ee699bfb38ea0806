#include "projection/core/pe_errors.h"
#include "projection/core/pe_memory.h"
#include "projection/core/pe_number_text.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_code_ranges.h"
#include "projection/database/pe_dump.h"
#include "projection/database/pe_factory.h"
#include "projection/lists/pe_lists.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int vertical_shift_code = 100006;
constexpr int direction_code = 100007;
constexpr int dataset_code = 100047;

// One line being read: every check runs and reports, and the row is kept
// only when none failed (warnings do not count as failures).
class Line_reader
{
public:
    Line_reader(int kind, const pe_text_fields* fields, const char* label, pe_err* err)
        : kind_(kind)
        , label_(label != nullptr ? label : "")
        , err_(err)
    {
        first_ = 0;
        if (fields->count > 0) {
            const int named = pe_kind_from_name(fields->fields[0]);
            keyword_ = named != 0 && (named & kind) != 0;
            first_ = keyword_ ? 1 : 0;
        }
        fields_ = fields;
    }

    int count() const { return fields_->count - first_; }
    const char* field(int i) const { return fields_->fields[first_ + i]; }
    bool failed() const { return failed_; }

    // 103 with its odd argument: the fields, plus one more when there is a
    // keyword, minus one.
    bool count_is(bool right)
    {
        if (!right)
            fail_d(103, fields_->count + (keyword_ ? 1 : 0) - 1);
        return right;
    }

    void fail(int code, const char* text)
    {
        failed_ = true;
        pe_err_arg(err_, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_OBJEDIT, code, label_, 's', text);
    }
    void fail_d(int code, int value)
    {
        failed_ = true;
        pe_err_arg(err_, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_OBJEDIT, code, label_, 'd', value);
    }
    void fail_plain(int code)
    {
        failed_ = true;
        pe_err_code(err_, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_OBJEDIT, code, label_);
    }
    void warn(int code) { pe_err_code(err_, PE_ERR_SEVERITY_WARNING, PE_ERR_CATEGORY_OBJEDIT, code, label_); }

    // The code of field i with the kinds for which it is valid.
    int code(int i, int* kinds) const { return pe_factory_code_from_text(field(i), kinds); }

    // The code of field i when it is valid for one of the kinds; else the
    // failure code is reported with the field text and 0 returned. A zero
    // code is accepted when zero_allowed.
    int code_of(int i, int kinds, int failure, bool zero_allowed = false)
    {
        int valid = 0;
        const int value = code(i, &valid);
        if (value == 0 && zero_allowed)
            return 0;
        if (value <= 0 || (valid & kinds) == 0) {
            fail(failure, field(i));
            return 0;
        }
        return value;
    }

    // The object's own code (field 0); 101 reports the parsed number for
    // the kinds whose codes are numbers first.
    int own_code(int object_kind)
    {
        int valid = 0;
        const int value = code(0, &valid);
        if (value > 0 && (valid & object_kind) != 0)
            return value;
        // Geocentric systems have no code ranges: a user's own takes any
        // code of the factory's span.
        if (object_kind == PE_TYPE_GEOXYZCS && pe_code_in_factory_span(value))
            return value;
        constexpr int numbered
            = PE_TYPE_GEOGCS | PE_TYPE_ANGUNIT | PE_TYPE_LINUNIT | PE_TYPE_AREAUNIT | PE_TYPE_DATUM | PE_TYPE_GEOGTRAN;
        if ((object_kind & numbered) != 0)
            fail_d(101, value);
        else
            fail(101, field(0));
        return 0;
    }

    double number(int i) const { return pe_number_from_text(field(i)); }

    int kind() const { return kind_; }

private:
    int kind_;
    const char* label_;
    pe_err* err_;
    const pe_text_fields* fields_ = nullptr;
    bool keyword_ = false;
    int first_ = 0;
    bool failed_ = false;
};

void copy_utf16(char16_t* dst, const char* text, int room)
{
    pe_utf8_to_utf16(dst, text, room);
    dst[room - 1] = u'\0';
}

// Parameter pairs and the linear unit of projcs and vertcs, in any order
// from field `from`.
void read_parameters_and_unit(Line_reader& line, int from, pe_factory_record& row, int unit_index)
{
    const bool vertical = line.kind() == PE_TYPE_VERTCS;
    bool have_unit = false;
    for (int i = from; i < line.count(); ++i) {
        int valid = 0;
        const int value = line.code(i, &valid);
        if (value > 0 && (valid & PE_TYPE_UNIT) != 0) {
            if ((valid & PE_TYPE_LINUNIT) == 0)
                line.fail(124, line.field(i));
            else if (have_unit)
                line.fail(130, line.field(i));
            else
                row.body.codes[unit_index] = value;
            have_unit = true;
            continue;
        }
        const pe_parameter_def* def = nullptr;
        if (vertical) {
            if (value == vertical_shift_code || value == direction_code)
                def = pe_parmlist_entry_by_code(value);
            else
                line.fail(110, line.field(i));
        } else {
            def = pe_parmlist_entry_by_code(value);
            if (def == nullptr)
                line.fail(218, line.field(i));
            else if ((def->kinds & line.kind()) == 0) {
                line.fail(110, line.field(i));
                def = nullptr;
            }
        }
        if (i + 1 >= line.count()) {
            line.fail(116, line.field(i));
            break;
        }
        if (def != nullptr) {
            pe_factory_parameter& slot = row.body.parameters[def->slot];
            if (slot.code != 0)
                line.fail(107, line.field(i));
            slot.code = def->code;
            slot.value = line.number(i + 1);
        }
        ++i;
    }
    if (!have_unit)
        line.fail_plain(121);
}

// Parameter pairs of the transformations from field `from`: "Dataset_"
// takes text, kept as the row's dataset name.
void read_transformation_parameters(Line_reader& line, int from, pe_factory_record& row)
{
    for (int i = from; i + 1 < line.count(); i += 2) {
        int valid = 0;
        const int value = line.code(i, &valid);
        const pe_parameter_def* def = pe_parmlist_entry_by_code(value);
        if (def == nullptr) {
            line.fail(218, line.field(i));
            continue;
        }
        if ((def->kinds & line.kind()) == 0) {
            line.fail(110, line.field(i));
            continue;
        }
        if (def->code == dataset_code) {
            if (row.body.dataset[0] != '\0')
                line.fail(128, line.field(i));
            pe_str_copy_n(row.body.dataset, line.field(i + 1), PE_NAME_LEN);
            continue;
        }
        pe_factory_parameter& slot = row.body.parameters[def->slot];
        if (slot.code != 0)
            line.fail(128, line.field(i));
        slot.code = def->code;
        slot.value = line.number(i + 1);
    }
}

void read_geogcs(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() == 5))
        return;
    row.code = line.own_code(PE_TYPE_GEOGCS);
    row.body.codes[0] = line.code_of(2, PE_TYPE_DATUM, 206);
    row.body.codes[1] = line.code_of(3, PE_TYPE_PRIMEM, 213);
    int valid = 0;
    const int unit = line.code(4, &valid);
    if (unit > 0 && (valid & PE_TYPE_ANGUNIT) != 0)
        row.body.codes[2] = unit;
    else
        line.fail((valid & PE_TYPE_LINUNIT) != 0 ? 124 : 211, line.field(4));
}

void read_projcs(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() >= 5))
        return;
    row.code = line.own_code(PE_TYPE_PROJCS);
    row.body.codes[0] = line.code_of(2, PE_TYPE_GEOGCS, 203);
    int valid = 0;
    const int projection = line.code(3, &valid);
    if (pe_projlist_entry_by_code(projection) == nullptr)
        line.fail(217, line.field(3));
    row.body.codes[1] = projection;
    read_parameters_and_unit(line, 4, row, 2);
}

void read_vertcs(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() >= 4))
        return;
    row.code = line.own_code(PE_TYPE_VERTCS);
    row.body.codes[0] = line.code_of(2, PE_TYPE_HVDATUM, 208);
    read_parameters_and_unit(line, 3, row, 1);
    // A vertical system without its shift or direction takes the
    // parameters' defaults, as the same system read from text does: the
    // warning tells the user, the row is kept.
    if (row.body.parameters[0].code == 0)
        line.warn(120);
    if (row.body.parameters[1].code == 0)
        line.warn(119);
}

void read_geoxyzcs(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() == 4))
        return;
    row.code = line.own_code(PE_TYPE_GEOXYZCS);
    row.body.codes[0] = line.code_of(2, PE_TYPE_GEOGCS, 203);
    int valid = 0;
    const int unit = line.code(3, &valid);
    if (unit > 0 && (valid & PE_TYPE_LINUNIT) != 0)
        row.body.codes[1] = unit;
    else
        line.fail((valid & PE_TYPE_ANGUNIT) != 0 ? 124 : 212, line.field(3));
}

void read_hvcoordsys(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() == 4))
        return;
    row.code = line.own_code(PE_TYPE_HVCOORDSYS);
    row.body.codes[0] = line.code_of(2, PE_TYPE_COORDSYS, 219, true);
    row.body.codes[1] = line.code_of(3, PE_TYPE_VERTCS, 205, true);
    if (!line.failed() && row.body.codes[0] == 0 && row.body.codes[1] == 0)
        line.fail_plain(122);
}

void read_datum(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() == 3))
        return;
    row.code = line.own_code(PE_TYPE_DATUM);
    row.body.codes[0] = line.code_of(2, PE_TYPE_SPHEROID, 214);
}

void read_vdatum(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() == 2))
        return;
    row.code = line.own_code(PE_TYPE_VDATUM);
}

void read_geogtran(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() >= 5))
        return;
    if ((line.count() - 5) % 2 != 0) {
        // Counted as if the line had its keyword.
        line.fail_d(109, (line.count() + 1 - 6) / 2);
        return;
    }
    row.code = line.own_code(PE_TYPE_GEOGTRAN);
    row.body.codes[0] = line.code_of(2, PE_TYPE_GEOGCS, 203);
    row.body.codes[1] = line.code_of(3, PE_TYPE_GEOGCS, 203);
    int valid = 0;
    const int method = line.code(4, &valid);
    if (pe_methlist_entry_by_code(method) == nullptr)
        line.fail(215, line.field(4));
    row.body.codes[2] = method;
    read_transformation_parameters(line, 5, row);
}

void read_verttran(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() >= 6))
        return;
    if ((line.count() - 6) % 2 != 0) {
        line.fail_d(109, (line.count() + 1 - 7) / 2);
        return;
    }
    row.code = line.own_code(PE_TYPE_VERTTRAN);
    row.body.codes[0] = line.code_of(2, PE_TYPE_COORDSYS, 219, true);
    row.body.codes[1] = line.code_of(3, PE_TYPE_VERTCS, 220);
    row.body.codes[2] = line.code_of(4, PE_TYPE_VERTCS, 221);
    int valid = 0;
    const int method = line.code(5, &valid);
    const pe_vtmethod_def* def = pe_vtmethlist_entry_by_code(method);
    if (def == nullptr) {
        line.fail(222, line.field(5));
    } else if (row.body.codes[0] == 0 && def->kind != 0) {
        line.fail_plain(123);
    } else if (row.body.codes[0] != 0) {
        int horizontal = 0;
        line.code(2, &horizontal);
        if ((horizontal & static_cast<int>(def->kind)) == 0)
            line.fail(115, line.field(5));
    }
    row.body.codes[3] = method;
    read_transformation_parameters(line, 6, row);
}

void read_unit(Line_reader& line, pe_factory_record& row)
{
    const int kind = line.kind();
    const int full = kind == PE_TYPE_ANGUNIT ? 6 : 7;
    if (!line.count_is(line.count() == 3 || line.count() == full))
        return;
    row.code = line.own_code(kind);
    row.body.values[0] = line.number(2);
    if (!(row.body.values[0] > 0.0))
        line.fail(113, line.field(2));
    if (line.count() == 3)
        return;
    copy_utf16(row.body.first_text, line.field(3), PE_NAME_LEN);
    copy_utf16(row.body.second_text, line.field(4), PE_NAME_LEN);
    copy_utf16(row.body.short_text, line.field(5), 16);
    if (full == 7) {
        int valid = 0;
        const int related = line.code(6, &valid);
        const int wanted = kind == PE_TYPE_LINUNIT ? PE_TYPE_AREAUNIT : PE_TYPE_LINUNIT;
        if (related > 0 && (valid & wanted) == 0)
            line.fail(124, line.field(6));
        row.body.tag = related > 0 ? related : 0;
    }
}

void read_primem(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() == 3))
        return;
    row.code = line.own_code(PE_TYPE_PRIMEM);
    row.body.values[0] = line.number(2);
    if (!(row.body.values[0] >= -180.0 && row.body.values[0] <= 180.0))
        line.fail(114, line.field(2));
}

void read_spheroid(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() == 4))
        return;
    row.code = line.own_code(PE_TYPE_SPHEROID);
    row.body.values[0] = line.number(2);
    if (!(row.body.values[0] > 0.0))
        line.fail(111, line.field(2));
    const double inverse = line.number(3);
    if (inverse != 0.0 && !(inverse >= 1.0))
        line.fail(112, line.field(3));
    row.body.values[1] = inverse > 1.0 ? 1.0 / inverse : inverse;
}

void read_metadata(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() == 11))
        return;
    const int object_kind = pe_kind_from_name(line.field(1));
    if (object_kind == 0)
        line.fail(104, line.field(1));
    else
        row.code = line.own_code(object_kind);
    row.body.object_kind = object_kind;
    pe_str_copy_n(row.name, line.field(2), PE_NAME_LEN);
    for (int i = 0; i < 6; ++i)
        row.body.extent[i] = line.number(3 + i);
    row.body.accuracy = line.number(9);
    int valid = 0;
    row.body.area_code = line.code(10, &valid);
}

void read_areainfo(Line_reader& line, pe_factory_record& row)
{
    if (!line.count_is(line.count() == 4))
        return;
    const int object_kind = pe_kind_from_name(line.field(1));
    if (object_kind != PE_TYPE_GEOGCS && object_kind != PE_TYPE_PROJCS && object_kind != PE_TYPE_VERTCS)
        line.fail(115, line.field(1));
    else
        row.code = line.own_code(object_kind);
    row.body.object_kind = object_kind;
    pe_str_copy_n(row.name, line.field(2), PE_NAME_LEN);
    copy_utf16(row.display_name, line.field(2), PE_NAME_LEN);
    pe_str_copy_n(row.body.path, line.field(3), static_cast<int>(sizeof row.body.path));
}

using Row_reader = void (*)(Line_reader&, pe_factory_record&);

Row_reader reader_of(int kind)
{
    switch (kind) {
    case PE_TYPE_GEOGCS:
        return read_geogcs;
    case PE_TYPE_PROJCS:
        return read_projcs;
    case PE_TYPE_VERTCS:
        return read_vertcs;
    case PE_TYPE_GEOXYZCS:
        return read_geoxyzcs;
    case PE_TYPE_HVCOORDSYS:
        return read_hvcoordsys;
    case PE_TYPE_DATUM:
        return read_datum;
    case PE_TYPE_VDATUM:
        return read_vdatum;
    case PE_TYPE_GEOGTRAN:
        return read_geogtran;
    case PE_TYPE_VERTTRAN:
        return read_verttran;
    case PE_TYPE_ANGUNIT:
    case PE_TYPE_LINUNIT:
    case PE_TYPE_AREAUNIT:
        return read_unit;
    case PE_TYPE_PRIMEM:
        return read_primem;
    case PE_TYPE_SPHEROID:
        return read_spheroid;
    case PE_TYPE_METADATA:
        return read_metadata;
    case PE_TYPE_AREAINFO:
        return read_areainfo;
    default:
        return nullptr;
    }
}

} // namespace

int pe_dump_read_row(pe_dump_entry* entry, int kind, const pe_text_fields* fields, const char* label, pe_err* err)
{
    const Row_reader reader = reader_of(kind);
    if (entry == nullptr || fields == nullptr || reader == nullptr)
        return -1;
    Line_reader line(kind, fields, label, err);
    // Built apart and copied only when every check passed, so a refused
    // line leaves the caller's entry as it was.
    auto* row = static_cast<pe_factory_record*>(pe_allocate(sizeof(pe_factory_record)));
    if (row == nullptr) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_MEMORY, 1, label);
        return -1;
    }
    pe_factory_record_clear(row);
    if (kind != PE_TYPE_METADATA && kind != PE_TYPE_AREAINFO && line.count() >= 2)
        pe_str_copy_n(row->name, line.field(1), PE_NAME_LEN);
    reader(line, *row);
    const bool passed = !line.failed();
    if (passed) {
        entry->row = *row;
        pe_str_copy_n(entry->name, row->name, PE_NAME_LEN);
    }
    pe_deallocate(row);
    return passed ? 0 : -1;
}
