#include "projection/database/pe_object_from_record.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_geoxyzcs.h"
#include "projection/objects/pe_htmethod.h"
#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_method.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_verttran.h"
#include "projection/objects/pe_vtmethod.h"

#include <array>

namespace {

// The "Dataset_" parameter of the list, which names a transformation's grid.
constexpr int dataset_parameter_code = 100047;

// Sub-objects made so far; whatever the build did not hand to a constructor
// is freed with its own kind's operation.
class Parts
{
public:
    ~Parts()
    {
        for (int i = 0; i < count_; ++i)
            pe_object_free(parts_[i]);
    }

    template <class T>
    T* add(T* object)
    {
        if (object != nullptr)
            parts_[count_++] = object;
        return object;
    }

    // The constructor took them over.
    void release() { count_ = 0; }

private:
    std::array<pe_object*, 4 + PE_PARM_MAX> parts_ {};
    int count_ = 0;
};

template <class T>
T* sub(Parts& parts, int kind, int code, pe_err* err)
{
    return parts.add(reinterpret_cast<T*>(pe_factory_create_by_type(kind, code, err)));
}

// Parameter objects by slot, each made from its list entry with the
// record's value; false on the first unknown code.
bool make_parameters(const pe_factory_record* record, Parts& parts, pe_parameter** parameters, pe_err* err)
{
    for (int slot = 0; slot < PE_PARM_MAX; ++slot) {
        const pe_factory_parameter& entry = record->body.parameters[slot];
        if (entry.code == 0)
            continue;
        parameters[slot] = parts.add(pe_parmlist_parameter_from_code_value(entry.code, err, entry.value));
        if (parameters[slot] == nullptr)
            return false;
    }
    return true;
}

// A transformation's grid: the parameter in the last slot ("Dataset_", made
// when the record gave none) takes the record's dataset name; false when that
// parameter cannot be made.
bool name_dataset(const pe_factory_record* record, Parts& parts, pe_parameter** parameters, pe_err* err)
{
    if (record->body.dataset[0] == '\0')
        return true;
    pe_parameter*& dataset = parameters[PE_PARM_MAX - 1];
    if (dataset == nullptr)
        dataset = parts.add(pe_parmlist_parameter_from_code(dataset_parameter_code, err));
    if (dataset == nullptr)
        return false;
    pe_str_copy_n(dataset->name, record->body.dataset, PE_NAME_LEN);
    return true;
}

pe_object* geogcs_from_record(const pe_factory_record* record, pe_err* err)
{
    Parts parts;
    auto* datum = sub<pe_datum>(parts, PE_TYPE_DATUM, record->body.codes[0], err);
    auto* primem = datum != nullptr ? sub<pe_primem>(parts, PE_TYPE_PRIMEM, record->body.codes[1], err) : nullptr;
    auto* unit = primem != nullptr ? sub<pe_unit>(parts, PE_TYPE_ANGUNIT, record->body.codes[2], err) : nullptr;
    if (unit == nullptr)
        return nullptr;
    pe_geogcs* geogcs = pe_geogcs_new_errext(record->name, datum, primem, unit, err);
    if (geogcs != nullptr)
        parts.release();
    return geogcs;
}

pe_object* projcs_from_record(const pe_factory_record* record, pe_err* err)
{
    Parts parts;
    auto* geogcs = sub<pe_geogcs>(parts, PE_TYPE_GEOGCS, record->body.codes[0], err);
    auto* projection
        = geogcs != nullptr ? sub<pe_projection>(parts, PE_TYPE_PROJECTION, record->body.codes[1], err) : nullptr;
    auto* unit = projection != nullptr ? sub<pe_unit>(parts, PE_TYPE_LINUNIT, record->body.codes[2], err) : nullptr;
    pe_parameter* parameters[PE_PARM_MAX] = {};
    if (unit == nullptr || !make_parameters(record, parts, parameters, err))
        return nullptr;
    pe_projcs* projcs = pe_projcs_new_errext(record->name, geogcs, projection, parameters, unit, err);
    if (projcs != nullptr)
        parts.release();
    return projcs;
}

pe_object* vertcs_from_record(const pe_factory_record* record, pe_err* err)
{
    Parts parts;
    pe_object* datum = parts.add(pe_factory_create_by_type(PE_TYPE_HVDATUM, record->body.codes[0], err));
    auto* unit = datum != nullptr ? sub<pe_unit>(parts, PE_TYPE_LINUNIT, record->body.codes[1], err) : nullptr;
    pe_parameter* parameters[PE_PARM_MAX] = {};
    if (unit == nullptr || !make_parameters(record, parts, parameters, err))
        return nullptr;
    pe_vertcs* vertcs = pe_vertcs_new_errext(record->name, datum, parameters, unit, err);
    if (vertcs != nullptr)
        parts.release();
    return vertcs;
}

pe_object* geoxyzcs_from_record(const pe_factory_record* record, pe_err* err)
{
    Parts parts;
    auto* geogcs = sub<pe_geogcs>(parts, PE_TYPE_GEOGCS, record->body.codes[0], err);
    auto* unit = geogcs != nullptr ? sub<pe_unit>(parts, PE_TYPE_LINUNIT, record->body.codes[1], err) : nullptr;
    if (unit == nullptr)
        return nullptr;
    pe_geoxyzcs* geoxyzcs = pe_geoxyzcs_new_errext(record->name, geogcs, unit, err);
    if (geoxyzcs != nullptr)
        parts.release();
    return geoxyzcs;
}

pe_object* hvcoordsys_from_record(const pe_factory_record* record, pe_err* err)
{
    Parts parts;
    pe_object* horizontal = nullptr;
    pe_vertcs* vertical = nullptr;
    if (record->body.codes[0] != 0) {
        horizontal = parts.add(pe_factory_create_by_type(PE_TYPE_COORDSYS, record->body.codes[0], err));
        if (horizontal == nullptr)
            return nullptr;
    }
    if (record->body.codes[1] != 0) {
        vertical = sub<pe_vertcs>(parts, PE_TYPE_VERTCS, record->body.codes[1], err);
        if (vertical == nullptr)
            return nullptr;
    }
    if (horizontal == nullptr && vertical == nullptr)
        return nullptr;
    pe_hvcoordsys* hvcoordsys = pe_hvcoordsys_new_extended_errext(record->name, horizontal, vertical, err);
    if (hvcoordsys != nullptr)
        parts.release();
    return hvcoordsys;
}

pe_object* datum_from_record(const pe_factory_record* record, pe_err* err)
{
    Parts parts;
    auto* spheroid = sub<pe_spheroid>(parts, PE_TYPE_SPHEROID, record->body.codes[0], err);
    if (spheroid == nullptr)
        return nullptr;
    pe_datum* datum = pe_datum_new_errext(record->name, spheroid, err);
    if (datum != nullptr)
        parts.release();
    return datum;
}

pe_object* geogtran_from_record(const pe_factory_record* record, pe_err* err)
{
    Parts parts;
    const int* codes = record->body.codes;
    auto* geogcs1 = sub<pe_geogcs>(parts, PE_TYPE_GEOGCS, codes[0], err);
    auto* geogcs2 = geogcs1 != nullptr ? sub<pe_geogcs>(parts, PE_TYPE_GEOGCS, codes[1], err) : nullptr;
    auto* method = geogcs2 != nullptr ? sub<pe_method>(parts, PE_TYPE_METHOD, codes[2], err) : nullptr;
    pe_parameter* parameters[PE_PARM_MAX] = {};
    if (method == nullptr || !make_parameters(record, parts, parameters, err)
        || !name_dataset(record, parts, parameters, err))
        return nullptr;
    pe_geogtran* geogtran = pe_geogtran_new_errext(record->name, geogcs1, geogcs2, method, parameters, err);
    if (geogtran != nullptr)
        parts.release();
    return geogtran;
}

pe_object* verttran_from_record(const pe_factory_record* record, pe_err* err)
{
    Parts parts;
    const int* codes = record->body.codes;
    pe_geogcs* geogcs = nullptr;
    if (codes[0] != 0) {
        geogcs = sub<pe_geogcs>(parts, PE_TYPE_GEOGCS, codes[0], err);
        if (geogcs == nullptr)
            return nullptr;
    }
    auto* vertcs1 = sub<pe_vertcs>(parts, PE_TYPE_VERTCS, codes[1], err);
    auto* vertcs2 = vertcs1 != nullptr ? sub<pe_vertcs>(parts, PE_TYPE_VERTCS, codes[2], err) : nullptr;
    auto* vtmethod = vertcs2 != nullptr ? sub<pe_vtmethod>(parts, PE_TYPE_VTMETHOD, codes[3], err) : nullptr;
    pe_parameter* parameters[PE_PARM_MAX] = {};
    if (vtmethod == nullptr || !make_parameters(record, parts, parameters, err)
        || !name_dataset(record, parts, parameters, err))
        return nullptr;
    pe_verttran* verttran = pe_verttran_new_errext(record->name, geogcs, vertcs1, vertcs2, vtmethod, parameters, err);
    if (verttran != nullptr)
        parts.release();
    return verttran;
}

pe_object* unit_from_record(const pe_factory_record* record, int kind, pe_err* err)
{
    const pe_factory_body& body = record->body;
    if (kind == PE_TYPE_ANGUNIT)
        return pe_angunit_new_wide_errext(
            record->name, body.first_text, body.second_text, body.short_text, body.values[0], err);
    const bool area = kind == PE_TYPE_AREAUNIT;
    pe_unit* unit = area ? pe_areaunit_new_wide_errext(
                        record->name, body.first_text, body.second_text, body.short_text, body.values[0], err)
                         : pe_linunit_new_wide_errext(
                             record->name, body.first_text, body.second_text, body.short_text, body.values[0], err);
    if (unit == nullptr)
        return nullptr;
    if (area)
        pe_areaunit_set_texts(unit, body.tag, body.first_text, body.second_text, body.short_text);
    else
        pe_linunit_set_texts(unit, body.tag, body.first_text, body.second_text, body.short_text);
    return unit;
}

pe_object* from_body(const pe_factory_record* record, int kind, pe_err* err)
{
    const pe_factory_body& body = record->body;
    switch (kind) {
    case PE_TYPE_GEOGCS:
        return geogcs_from_record(record, err);
    case PE_TYPE_PROJCS:
        return projcs_from_record(record, err);
    case PE_TYPE_VERTCS:
        return vertcs_from_record(record, err);
    case PE_TYPE_GEOXYZCS:
        return geoxyzcs_from_record(record, err);
    case PE_TYPE_HVCOORDSYS:
        return hvcoordsys_from_record(record, err);
    case PE_TYPE_DATUM:
        return datum_from_record(record, err);
    case PE_TYPE_VDATUM:
        return pe_vdatum_new_errext(record->name, err);
    case PE_TYPE_LINUNIT:
    case PE_TYPE_ANGUNIT:
    case PE_TYPE_AREAUNIT:
        return unit_from_record(record, kind, err);
    case PE_TYPE_PRIMEM:
        return pe_primem_new_errext(record->name, body.values[0], err);
    case PE_TYPE_SPHEROID:
        return pe_spheroid_new_errext(record->name, body.values[0], body.values[1], err);
    case PE_TYPE_METADATA:
        return pe_metadata_new_errext(record->name, body.extent, body.area_code, body.accuracy, err);
    case PE_TYPE_METHOD:
        return pe_methlist_method_from_code(record->code, err);
    case PE_TYPE_HTMETHOD:
        return pe_htmethlist_htmethod_from_code(record->code, err);
    case PE_TYPE_PROJECTION:
        return pe_projlist_projection_from_code(record->code, err);
    case PE_TYPE_PARAMETER:
        return pe_parmlist_parameter_from_code(record->code, err);
    case PE_TYPE_VTMETHOD:
        return pe_vtmethlist_vtmethod_from_code(record->code, err);
    case PE_TYPE_GEOGTRAN:
        return geogtran_from_record(record, err);
    case PE_TYPE_VERTTRAN:
        return verttran_from_record(record, err);
    default:
        return nullptr;
    }
}

} // namespace

pe_object* pe_object_from_record(const pe_factory_record* record, int kind, pe_err* err)
{
    if (record == nullptr)
        return nullptr;
    pe_object* object = record->definition[0] != '\0'
        ? pe_object_from_string_by_type_errext(kind, record->definition, err)
        : from_body(record, kind, err);
    if (object == nullptr)
        return nullptr;
    pe_object_set_code_authority(
        object, record->code, record->database_id, record->authority_name, record->authority_version);
    object->status = static_cast<std::int16_t>(record->status);
    return object;
}
