#include "projection/objects/pe_kind_ops.h"

#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_adjhcs.h"
#include "projection/objects/pe_array.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_geoxyzcs.h"
#include "projection/objects/pe_htmethod.h"
#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_method.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_unit.h"
#include "projection/objects/pe_verttran.h"
#include "projection/objects/pe_vtmethod.h"

namespace {

// Adapters from the kinds' typed operations to the table's generic slots.
template <class Record, Record* (*Clone)(const Record*)>
pe_object* clone_of(const pe_object* object)
{
    return Clone(static_cast<const Record*>(object));
}

template <class Record, void (*Free)(Record*)>
void free_of(pe_object* object)
{
    Free(static_cast<Record*>(object));
}

template <class Record, int (*Equal)(const Record*, const Record*)>
int equal_of(const pe_object* a, const pe_object* b)
{
    return Equal(static_cast<const Record*>(a), static_cast<const Record*>(b));
}

template <class Record, int (*To_string)(const Record*, const char*, int, int, char*)>
int to_string_of(const pe_object* object, const char* dialect, int flags, int size, char* buffer)
{
    return To_string(static_cast<const Record*>(object), dialect, flags, size, buffer);
}

// The slot entries of records with an authority and a display name.
template <class Record>
pe_authority* authority_of(pe_object* object)
{
    auto* record = static_cast<Record*>(object);
    return pe_slot_authority(record, record->authority);
}

template <class Record>
pe_authority* set_authority_of(pe_object* object, pe_authority* authority)
{
    return pe_slot_set_authority(static_cast<Record*>(object)->authority, authority);
}

template <class Record>
pe_dispname* dispname_of(pe_object* object)
{
    return static_cast<Record*>(object)->dispname;
}

template <class Record>
pe_dispname* set_dispname_of(pe_object* object, pe_dispname* dispname)
{
    return pe_slot_set_dispname(static_cast<Record*>(object)->dispname, dispname);
}

template <class Record>
char16_t* dispname_text_of(const pe_object* object, char16_t* buffer)
{
    return pe_slot_dispname_text(object, static_cast<const Record*>(object)->dispname, buffer);
}

template <class Record>
char16_t* label_of(const pe_object* object, int style, char16_t* buffer)
{
    return pe_slot_label(object, static_cast<const Record*>(object)->dispname, style, buffer);
}

template <class Record>
int set_dispname_text_of(pe_object* object, const char16_t* text)
{
    return pe_slot_set_dispname_text(static_cast<Record*>(object)->dispname, text);
}

template <pe_unit* (*Clone)(const pe_unit*), void (*Free)(pe_unit*), int (*Equal)(const pe_unit*, const pe_unit*),
    int (*To_string)(const pe_unit*, const char*, int, int, char*)>
constexpr pe_kind_ops_row unit_row(int kind)
{
    return { kind, clone_of<pe_unit, Clone>, free_of<pe_unit, Free>, equal_of<pe_unit, Equal>,
        to_string_of<pe_unit, To_string>, authority_of<pe_unit>, set_authority_of<pe_unit>, dispname_of<pe_unit>,
        set_dispname_of<pe_unit>, dispname_text_of<pe_unit>, label_of<pe_unit>, set_dispname_text_of<pe_unit> };
}

// The row of a kind whose record has its own authority and display name.
template <class Record, Record* (*Clone)(const Record*), void (*Free)(Record*),
    int (*Equal)(const Record*, const Record*), int (*To_string)(const Record*, const char*, int, int, char*)>
constexpr pe_kind_ops_row record_row(int kind)
{
    return { kind, clone_of<Record, Clone>, free_of<Record, Free>, equal_of<Record, Equal>,
        to_string_of<Record, To_string>, authority_of<Record>, set_authority_of<Record>, dispname_of<Record>,
        set_dispname_of<Record>, dispname_text_of<Record>, label_of<Record>, set_dispname_text_of<Record> };
}

// One row per kind built so far; the table ends with a row of kind 0.
constexpr pe_kind_ops_row rows[] = {
    { PE_TYPE_ARRAY, clone_of<pe_array, pe_array_clone>, free_of<pe_array, pe_array_free>,
        equal_of<pe_array, pe_array_equal>, to_string_of<pe_array, pe_array_to_string>, nullptr, nullptr,
        dispname_of<pe_array>, set_dispname_of<pe_array>, dispname_text_of<pe_array>, label_of<pe_array>,
        set_dispname_text_of<pe_array> },
    { PE_TYPE_AUTHORITY, clone_of<pe_authority, pe_authority_clone>, free_of<pe_authority, pe_authority_free>,
        equal_of<pe_authority, pe_authority_equal>, to_string_of<pe_authority, pe_authority_to_string>, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr },
    { PE_TYPE_DISPNAME, clone_of<pe_dispname, pe_dispname_clone>, free_of<pe_dispname, pe_dispname_free>,
        equal_of<pe_dispname, pe_dispname_equal>, to_string_of<pe_dispname, pe_dispname_to_string>, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr },
    { PE_TYPE_METADATA, clone_of<pe_metadata, pe_metadata_clone>, free_of<pe_metadata, pe_metadata_free>,
        equal_of<pe_metadata, pe_metadata_equal>, to_string_of<pe_metadata, pe_metadata_to_string>, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr },
    unit_row<pe_unit_clone, pe_unit_free, pe_unit_equal, pe_unit_to_string>(PE_TYPE_UNIT),
    unit_row<pe_angunit_clone, pe_angunit_free, pe_angunit_equal, pe_angunit_to_string>(PE_TYPE_ANGUNIT),
    unit_row<pe_linunit_clone, pe_linunit_free, pe_linunit_equal, pe_linunit_to_string>(PE_TYPE_LINUNIT),
    unit_row<pe_areaunit_clone, pe_areaunit_free, pe_areaunit_equal, pe_areaunit_to_string>(PE_TYPE_AREAUNIT),
    record_row<pe_spheroid, pe_spheroid_clone, pe_spheroid_free, pe_spheroid_equal, pe_spheroid_to_string>(
        PE_TYPE_SPHEROID),
    record_row<pe_datum, pe_datum_clone, pe_datum_free, pe_datum_equal, pe_datum_to_string>(PE_TYPE_DATUM),
    record_row<pe_primem, pe_primem_clone, pe_primem_free, pe_primem_equal, pe_primem_to_string>(PE_TYPE_PRIMEM),
    record_row<pe_geogcs, pe_geogcs_clone, pe_geogcs_free, pe_geogcs_equal, pe_geogcs_to_string>(PE_TYPE_GEOGCS),
    record_row<pe_parameter, pe_parameter_clone, pe_parameter_free, pe_parameter_equal, pe_parameter_to_string>(
        PE_TYPE_PARAMETER),
    record_row<pe_projection, pe_projection_clone, pe_projection_free, pe_projection_equal, pe_projection_to_string>(
        PE_TYPE_PROJECTION),
    record_row<pe_projcs, pe_projcs_clone, pe_projcs_free, pe_projcs_equal, pe_projcs_to_string>(PE_TYPE_PROJCS),
    record_row<pe_vdatum, pe_vdatum_clone, pe_vdatum_free, pe_vdatum_equal, pe_vdatum_to_string>(PE_TYPE_VDATUM),
    record_row<pe_vertcs, pe_vertcs_clone, pe_vertcs_free, pe_vertcs_equal, pe_vertcs_to_string>(PE_TYPE_VERTCS),
    record_row<pe_hvcoordsys, pe_hvcoordsys_clone, pe_hvcoordsys_free, pe_hvcoordsys_equal, pe_hvcoordsys_to_string>(
        PE_TYPE_HVCOORDSYS),
    record_row<pe_geoxyzcs, pe_geoxyzcs_clone, pe_geoxyzcs_free, pe_geoxyzcs_equal, pe_geoxyzcs_to_string>(
        PE_TYPE_GEOXYZCS),
    record_row<pe_method, pe_method_clone, pe_method_free, pe_method_equal, pe_method_to_string>(PE_TYPE_METHOD),
    record_row<pe_htmethod, pe_htmethod_clone, pe_htmethod_free, pe_htmethod_equal, pe_htmethod_to_string>(
        PE_TYPE_HTMETHOD),
    record_row<pe_vtmethod, pe_vtmethod_clone, pe_vtmethod_free, pe_vtmethod_equal, pe_vtmethod_to_string>(
        PE_TYPE_VTMETHOD),
    record_row<pe_geogtran, pe_geogtran_clone, pe_geogtran_free, pe_geogtran_equal, pe_geogtran_to_string>(
        PE_TYPE_GEOGTRAN),
    record_row<pe_verttran, pe_verttran_clone, pe_verttran_free, pe_verttran_equal, pe_verttran_to_string>(
        PE_TYPE_VERTTRAN),
    // No authority slots: the generic authority operations give nothing.
    { PE_TYPE_ADJHCS, clone_of<pe_adjhcs, pe_adjhcs_clone>, free_of<pe_adjhcs, pe_adjhcs_free>,
        equal_of<pe_adjhcs, pe_adjhcs_equal>, to_string_of<pe_adjhcs, pe_adjhcs_to_string>, nullptr, nullptr,
        dispname_of<pe_adjhcs>, set_dispname_of<pe_adjhcs>, dispname_text_of<pe_adjhcs>, label_of<pe_adjhcs>,
        set_dispname_text_of<pe_adjhcs> },
    { 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr },
};

} // namespace

const pe_kind_ops_row* pe_kind_ops(int kind)
{
    for (const pe_kind_ops_row* row = rows; row->kind != 0; ++row)
        if (row->kind == kind)
            return row;
    return nullptr;
}

pe_authority* pe_slot_authority(pe_object* owner, pe_authority*& slot)
{
    // Made on first request from the code the header keeps.
    if (slot == nullptr && owner->code > 0)
        slot = pe_authority_new_errext(owner->authority_name, owner->code, owner->authority_version, nullptr);
    return slot;
}

pe_authority* pe_slot_set_authority(pe_authority*& slot, pe_authority* authority)
{
    if (slot != authority)
        pe_authority_free(slot);
    slot = authority;
    return authority;
}

pe_dispname* pe_slot_set_dispname(pe_dispname*& slot, pe_dispname* dispname)
{
    if (slot != dispname)
        pe_dispname_free(slot);
    slot = dispname;
    return dispname;
}

char16_t* pe_slot_dispname_text(const pe_object* owner, const pe_dispname* slot, char16_t* buffer)
{
    if (buffer == nullptr)
        return nullptr;
    if (slot != nullptr)
        return pe_dispname_text(slot, buffer);
    pe_str_to_wstr(buffer, owner->name, PE_NAME_LEN);
    return buffer;
}

char16_t* pe_slot_label(const pe_object* owner, const pe_dispname* slot, int style, char16_t* buffer)
{
    return pe_label_compose(buffer, owner->name, slot != nullptr ? slot->text : nullptr, style);
}

int pe_slot_set_dispname_text(pe_dispname*& slot, const char16_t* text)
{
    pe_slot_set_dispname(slot, text != nullptr && *text != 0 ? pe_dispname_new_errext(text, nullptr) : nullptr);
    return slot != nullptr || text == nullptr || *text == 0 ? 0 : -1;
}
