/*
 * Turns objects into trees of XML elements and back. Writing runs through write_element, which
 * calls itself for the sub-objects and adds metadata, display name and authority at the end as the
 * options ask. Reading runs through read_element: for most kinds it lets read_children sort the
 * child elements into an Xml_object_parts by a table of Slot_rule, calls the constructor of that
 * kind, and attaches the optional parts. The parts structure frees what it still holds, so
 * whatever an object has taken over must be cleared from it at once.
 */
#include "projection/objects/pe_xml_object.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_number_text.h"
#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/core/xml/pe_xd.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_adjhcs.h"
#include "projection/objects/pe_array.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_datum.h"
#include "projection/objects/pe_dispname.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_geoxyzcs.h"
#include "projection/objects/pe_htmethod.h"
#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_method.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_primem.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_projection.h"
#include "projection/objects/pe_spheroid.h"
#include "projection/objects/pe_unit.h"
#include "projection/objects/pe_vdatum.h"
#include "projection/objects/pe_vertcs.h"
#include "projection/objects/pe_verttran.h"
#include "projection/objects/pe_vtmethod.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The limit under which a flattening is not inverted. Writer and reader both test against it, so a
// value left as it stands on one side is left as it stands on the other.
constexpr double flattening_tiny = 3.552713678800501e-15; // 2^-48

// Writing.

std::string number(double value)
{
    char text[PE_NUMBER_TEXT_SIZE];
    return pe_number_to_text(text, value);
}

void attr(pe_xd* element, const char* name, const std::string& value)
{
    pe_xd_add_attr(element, name, value.c_str());
}

std::string utf8(const char16_t* text)
{
    // One UTF-16 unit needs at most three bytes in UTF-8 and a surrogate pair needs four, so four
    // bytes per unit is enough for a text of PE_NAME_LEN units.
    char out[4 * PE_NAME_LEN];
    pe_utf16_to_utf8(out, text, static_cast<int>(sizeof out));
    return out;
}

// The name written for an object: the dialect's alias when a row gives
// one, else the name as read, else the stored name.
std::string written_name(const pe_object* object, int kind, const char* dialect, int options)
{
    // Option 0x80 turns the dialect off, as does a null or empty dialect name.
    if ((options & 0x80) == 0 && dialect != nullptr && *dialect != '\0') {
        char alias[PE_NAME_LEN] = "";
        char canonical[PE_NAME_LEN] = "";
        pe_synonym_to_alias(kind, object->name, dialect, alias, canonical);
        // A filled canonical name is the sign that a synonym row matched; without it the alias
        // buffer is not used.
        if (canonical[0] != '\0')
            return alias;
    }
    return object->alias_name[0] != '\0' ? object->alias_name : object->name;
}

// Opens an element with the kind's name in upper case as its tag and the name as its first
// attribute. Returns null when no element could be made, which the caller has to test.
pe_xd* start(const pe_object* object, int kind, const char* dialect, int options)
{
    pe_xd* element = pe_xd_new_element_upper(pe_kind_name(kind));
    if (element != nullptr)
        attr(element, "name", written_name(object, kind, dialect, options));
    return element;
}

pe_xd* authority_element(const pe_authority* authority)
{
    pe_xd* element = pe_xd_new_leaf("AUTHORITY", "");
    attr(element, "authname", authority->name);
    attr(element, "authcode", std::to_string(authority->authcode));
    // An empty version is left out altogether; on reading, the missing attribute reaches the
    // authority's constructor as null.
    if (authority->authver[0] != '\0')
        attr(element, "authver", authority->authver);
    return element;
}

pe_xd* dispname_element(const pe_dispname* dispname)
{
    pe_xd* element = pe_xd_new_leaf("DISPNAME", "");
    attr(element, "uname", utf8(dispname->text));
    return element;
}

pe_xd* metadata_element(const pe_metadata* metadata, int options)
{
    pe_xd* element = pe_xd_new_element("METADATA");
    attr(element, "name", metadata->name);
    // The values and the names below run in parallel, seven of each, and must be kept in the same
    // order because the loop pairs them by index.
    const double values[] = { metadata->llon, metadata->slat, metadata->rlon, metadata->nlat, metadata->primem,
        metadata->factor, metadata->accuracy };
    const char* names[] = { "llon", "slat", "rlon", "nlat", "primem", "factor", "accuracy" };
    for (int i = 0; i < 7; ++i)
        attr(element, names[i], number(values[i]));
    attr(element, "areacode", std::to_string(metadata->areacode));
    // Only 1 and 2 select authorities. The value 3, with both bits set, writes none.
    if ((options & 0x3) == 1 || (options & 0x3) == 2)
        if (metadata->authority != nullptr)
            pe_xd_add_child(element, authority_element(metadata->authority));
    return element;
}

// The options of the parts, and the optional parts of this element.
struct Optional
{
    const pe_metadata* metadata = nullptr;
    const pe_dispname* dispname = nullptr;
    const pe_authority* authority = nullptr;
    // The options for the sub-elements: those of this element, less what was asked for the
    // outermost element alone.
    int child_options = 0;
};

// Works out which optional parts this element gets and what its children are told. With options
// 0x11 the object gets its display name and authority, and both bits are cleared, so its children
// get neither. With 0x22 nothing is cleared and the request reaches each level. 0x30 and 0x3
// select nothing.
Optional optional_parts(const pe_object* object, int options)
{
    Optional parts;
    parts.child_options = options;
    const pe_kind_ops_row* row = pe_kind_ops(static_cast<int>(object->kind));
    // The table's accessors take a non-const object, though here they are only used to fetch a
    // pointer.
    auto* mutable_object = const_cast<pe_object*>(object);
    const int names = options & 0x30;
    if ((names == 0x10 || names == 0x20) && row != nullptr && row->dispname != nullptr)
        parts.dispname = row->dispname(mutable_object);
    if (names == 0x10)
        parts.child_options &= ~0x30;
    const int authorities = options & 0x3;
    if ((authorities == 1 || authorities == 2) && row != nullptr && row->authority != nullptr)
        parts.authority = row->authority(mutable_object);
    if (authorities == 1)
        parts.child_options &= ~0x3;
    return parts;
}

void finish(pe_xd* element, const Optional& parts, int options)
{
    // Metadata is written with the child options. With authority option 1 the bit is already
    // cleared there, so only the outer element carries an authority and its metadata does not;
    // with 2 both do.
    if (parts.metadata != nullptr && (options & 0x4000) == 0)
        pe_xd_add_child(element, metadata_element(parts.metadata, parts.child_options));
    if (parts.dispname != nullptr)
        pe_xd_add_child(element, dispname_element(parts.dispname));
    if (parts.authority != nullptr)
        pe_xd_add_child(element, authority_element(parts.authority));
}

// Declared ahead because stored_name_element and add_parameters call it for sub-objects while it
// calls them in turn.
pe_xd* write_element(const pe_object* object, const char* dialect, int options);

// The array and the adjusted system keep their stored name and no
// authority; the adjusted system passes its options on unchanged.
pe_xd* stored_name_element(const pe_object* object, const char* dialect, int options)
{
    pe_xd* element = pe_xd_new_element_upper(pe_kind_name(static_cast<int>(object->kind)));
    if (element == nullptr)
        return nullptr;
    attr(element, "name", object->name);
    const int names = options & 0x30;
    const pe_dispname* dispname = nullptr;
    if (object->kind == static_cast<std::uint32_t>(PE_TYPE_ARRAY)) {
        const auto* array = static_cast<const pe_array*>(object);
        // The count goes out as an attribute as well as through the VALUE children, and read_array
        // refuses an array in which the two disagree.
        attr(element, "num_values", std::to_string(array->num_values));
        for (int i = 0; i < array->num_values && i < 16; ++i)
            pe_xd_add_child(element, pe_xd_new_leaf("VALUE", number(array->values[i]).c_str()));
        dispname = array->dispname;
    } else {
        const auto* adjhcs = static_cast<const pe_adjhcs*>(object);
        pe_xd_add_child(element, write_element(adjhcs->coordsys, dialect, options));
        pe_xd_add_child(element, write_element(adjhcs->htmethod, dialect, options));
        pe_xd_add_child(element, write_element(adjhcs->array, dialect, options));
        pe_xd_add_child(element, write_element(adjhcs->unit, dialect, options));
        dispname = adjhcs->dispname;
    }
    if ((names == 0x10 || names == 0x20) && dispname != nullptr)
        pe_xd_add_child(element, dispname_element(dispname));
    return element;
}

void add_parameters(pe_xd* element, pe_parameter* const* parameters, const char* dialect, int options)
{
    // Empty slots are skipped and the slot number is not written. The reader finds the slot again
    // from the parameter's code or name.
    for (int slot = 0; slot < PE_PARM_MAX; ++slot)
        if (parameters[slot] != nullptr)
            pe_xd_add_child(element, write_element(parameters[slot], dialect, options));
}

pe_xd* write_element(const pe_object* object, const char* dialect, int options)
{
    // Null and kinds outside this mask give null instead of an element. The kinds with tests of
    // their own below do not follow the common pattern of start, switch and finish.
    if (!pe_object_is(object,
            PE_TYPE_CODED_MASK | PE_TYPE_METADATA | PE_TYPE_AUTHORITY | PE_TYPE_DISPNAME | PE_TYPE_ARRAY
                | PE_TYPE_ADJHCS))
        return nullptr;
    const int kind = static_cast<int>(object->kind);
    if (kind == PE_TYPE_AUTHORITY)
        return authority_element(static_cast<const pe_authority*>(object));
    if (kind == PE_TYPE_DISPNAME)
        return dispname_element(static_cast<const pe_dispname*>(object));
    if (kind == PE_TYPE_METADATA)
        return metadata_element(static_cast<const pe_metadata*>(object), options);
    if (kind == PE_TYPE_ARRAY || kind == PE_TYPE_ADJHCS)
        return stored_name_element(object, dialect, options);
    // The metadata member is still null at this point. Each kind that has metadata sets it in the
    // switch, because the field sits in a different record type each time.
    Optional parts = optional_parts(object, options);
    const int child = parts.child_options;
    pe_xd* element = start(object, kind, dialect, options);
    if (element == nullptr)
        return nullptr;
    // Each case adds the sub-objects as children, or the numbers as attributes. Sub-objects get
    // the child options, not the options of this element.
    switch (kind) {
    case PE_TYPE_GEOGCS: {
        const auto* geogcs = static_cast<const pe_geogcs*>(object);
        pe_xd_add_child(element, write_element(geogcs->datum, dialect, child));
        pe_xd_add_child(element, write_element(geogcs->primem, dialect, child));
        pe_xd_add_child(element, write_element(geogcs->angunit, dialect, child));
        parts.metadata = geogcs->metadata;
        break;
    }
    case PE_TYPE_PROJCS: {
        const auto* projcs = static_cast<const pe_projcs*>(object);
        pe_xd_add_child(element, write_element(projcs->geogcs, dialect, child));
        pe_xd_add_child(element, write_element(projcs->projection, dialect, child));
        pe_xd_add_child(element, write_element(projcs->linunit, dialect, child));
        add_parameters(element, projcs->parameters, dialect, child);
        parts.metadata = projcs->metadata;
        break;
    }
    case PE_TYPE_GEOGTRAN: {
        const auto* geogtran = static_cast<const pe_geogtran*>(object);
        // geogcs1 must come before geogcs2: nothing in the elements marks which is which, and the
        // reader fills its two slots in document order. The two systems of VERTTRAN below depend
        // on this too.
        pe_xd_add_child(element, write_element(geogtran->geogcs1, dialect, child));
        pe_xd_add_child(element, write_element(geogtran->geogcs2, dialect, child));
        pe_xd_add_child(element, write_element(geogtran->method, dialect, child));
        add_parameters(element, geogtran->parameters, dialect, child);
        parts.metadata = geogtran->metadata;
        break;
    }
    case PE_TYPE_GEOXYZCS: {
        const auto* geoxyzcs = static_cast<const pe_geoxyzcs*>(object);
        pe_xd_add_child(element, write_element(geoxyzcs->geogcs, dialect, child));
        pe_xd_add_child(element, write_element(geoxyzcs->linunit, dialect, child));
        parts.metadata = geoxyzcs->metadata;
        break;
    }
    case PE_TYPE_VERTCS: {
        const auto* vertcs = static_cast<const pe_vertcs*>(object);
        pe_xd_add_child(element, write_element(vertcs->hvdatum, dialect, child));
        pe_xd_add_child(element, write_element(vertcs->linunit, dialect, child));
        add_parameters(element, vertcs->parameters, dialect, child);
        parts.metadata = vertcs->metadata;
        break;
    }
    case PE_TYPE_HVCOORDSYS: {
        const auto* hvcoordsys = static_cast<const pe_hvcoordsys*>(object);
        pe_xd_add_child(element, write_element(hvcoordsys->coordsys, dialect, child));
        pe_xd_add_child(element, write_element(hvcoordsys->vertcs, dialect, child));
        parts.metadata = hvcoordsys->metadata;
        break;
    }
    case PE_TYPE_VERTTRAN: {
        const auto* verttran = static_cast<const pe_verttran*>(object);
        pe_xd_add_child(element, write_element(verttran->coordsys, dialect, child));
        pe_xd_add_child(element, write_element(verttran->vertcs1, dialect, child));
        pe_xd_add_child(element, write_element(verttran->vertcs2, dialect, child));
        pe_xd_add_child(element, write_element(verttran->vtmethod, dialect, child));
        add_parameters(element, verttran->parameters, dialect, child);
        parts.metadata = verttran->metadata;
        break;
    }
    case PE_TYPE_DATUM:
        pe_xd_add_child(element, write_element(static_cast<const pe_datum*>(object)->spheroid, dialect, child));
        break;
    // These kinds are fully given by their name, which start has already written, so only optional
    // parts can follow.
    case PE_TYPE_VDATUM:
    case PE_TYPE_HTMETHOD:
    case PE_TYPE_VTMETHOD:
        break;
    case PE_TYPE_SPHEROID: {
        const auto* spheroid = static_cast<const pe_spheroid*>(object);
        const double f = spheroid->flattening;
        attr(element, "axis", number(spheroid->axis));
        // The attribute holds the inverse of the stored flattening: 0.005 is written as 200. Zero,
        // as on a sphere, and values within the tiny limit are written as they are, which avoids a
        // division by zero.
        attr(element, "flattening", number(f == 0.0 || std::fabs(f) <= flattening_tiny ? f : 1.0 / f));
        break;
    }
    case PE_TYPE_PRIMEM:
        attr(element, "longitude", number(static_cast<const pe_primem*>(object)->longitude));
        break;
    case PE_TYPE_LINUNIT:
    case PE_TYPE_ANGUNIT:
    case PE_TYPE_AREAUNIT:
    case PE_TYPE_UNIT: {
        const auto* unit = static_cast<const pe_unit*>(object);
        // The unit's own texts go out only on request, and an empty one is omitted. On reading, a
        // missing text becomes an empty string, so leaving it out loses nothing.
        if ((options & 0x40) != 0) {
            if (unit->first_text[0] != u'\0')
                attr(element, "display", utf8(unit->first_text));
            if (unit->second_text[0] != u'\0')
                attr(element, "plural", utf8(unit->second_text));
            if (unit->short_text[0] != u'\0')
                attr(element, "abbr", utf8(unit->short_text));
        }
        attr(element, "factor", number(unit->factor));
        break;
    }
    case PE_TYPE_PARAMETER:
        attr(element, "value", number(static_cast<const pe_parameter*>(object)->value));
        break;
    case PE_TYPE_PROJECTION:
    case PE_TYPE_METHOD:
        break;
    default:
        // The element was already opened, so it has to be freed before giving up on a kind that
        // passed the mask but has no case here.
        pe_xd_free(element);
        return nullptr;
    }
    // Comes after the switch because the metadata is known only then; it also puts the optional
    // parts behind the sub-elements.
    finish(element, parts, options);
    return element;
}

// Reading.

const char* text_attr(const pe_xd* element, const char* name)
{
    // Gives an empty string for a missing attribute, so callers can walk the result without a null
    // test. Where missing and empty must be told apart, has_attr is used.
    return pe_xd_get_attr(element, name, "");
}

// A value the text form writes in quotes, as its reader takes it back: each
// white space a blank, no backslash, none at either end. Kept as it stands, a
// name such as " a\"b" would write a text that reads back as another object.
std::string quoted_attr(const pe_xd* element, const char* name)
{
    std::string value;
    for (const char* c = text_attr(element, name); *c != '\0'; ++c) {
        // Skipped before the blank test, so a backslash between leading blanks does not end the
        // trimming.
        if (*c == '\\')
            continue;
        const bool blank = *c == ' ' || *c == '\t' || *c == '\n' || *c == '\r' || *c == '\v' || *c == '\f';
        // A blank is dropped while nothing has been kept yet, which trims the front. Inside the
        // name each one becomes a single space and runs are not shortened: a tab, A, a tab, B and
        // a space give "A B" once the loop below has trimmed the end.
        if (!blank || !value.empty())
            value += blank ? ' ' : *c;
    }
    while (!value.empty() && value.back() == ' ')
        value.pop_back();
    return value;
}

bool has_attr(const pe_xd* element, const char* name)
{
    // An attribute that is there but empty counts as present, since only a missing one returns the
    // null fallback.
    return pe_xd_get_attr(element, name, nullptr) != nullptr;
}

double number_attr(const pe_xd* element, const char* name, double fallback)
{
    // The fallback stands in only for a missing attribute. One that is present goes through the
    // number reader whatever its text.
    const char* text = pe_xd_get_attr(element, name, nullptr);
    return text != nullptr ? pe_number_from_text(text) : fallback;
}

int kind_of(const pe_xd* element)
{
    // Gives 0 for a tag that names no kind, which read_children uses to pass over foreign
    // elements.
    return pe_kind_from_name(element->name);
}

// Records an error of the text category, with the argument if there is one. The function field
// often carries the name of the object being read, so a message can point to the element
// concerned.
int report(pe_err* err, int code, const char* function, const char* argument = nullptr)
{
    if (argument != nullptr)
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, code, function, 's', argument);
    else
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, code, function);
    return code;
}

// The parts read from an element's children, freed unless taken over.
struct Xml_object_parts
{
    // Filled by rule number: slots[i] belongs to rules[i]. Four are enough for the longest tables,
    // those of VERTTRAN and ADJHCS, and a longer table would need more.
    pe_object* slots[4] = {};
    pe_parameter* parameters[PE_PARM_MAX] = {};
    pe_authority* authority = nullptr;
    pe_dispname* dispname = nullptr;
    pe_metadata* metadata = nullptr;

    // Lets read_element return at any point without cleaning up by hand. The price is that
    // pointers now owned by a finished object must be set to null first, or they would be freed
    // twice.
    ~Xml_object_parts()
    {
        for (pe_object* slot : slots)
            pe_object_free(slot);
        for (pe_parameter* parameter : parameters)
            pe_parameter_free(parameter);
        pe_authority_free(authority);
        pe_dispname_free(dispname);
        pe_metadata_free(metadata);
    }
    void release()
    {
        std::memset(slots, 0, sizeof slots);
        std::memset(parameters, 0, sizeof parameters);
        authority = nullptr;
        dispname = nullptr;
        metadata = nullptr;
    }
};

// One child slot of an element: the element kinds it takes (unused ones
// 0), the kind it is read as (0: its own) and the code of a duplicate.
struct Slot_rule
{
    // A table entry that lists fewer than three kinds has the rest filled with 0 by the language.
    int kinds[3];
    int read_as;
    int duplicate;

    bool takes(int element_kind) const
    {
        // The test against 0 keeps an unknown element from matching the unused entries, which are
        // 0 as well.
        return element_kind != 0 && (element_kind == kinds[0] || element_kind == kinds[1] || element_kind == kinds[2]);
    }
};

// Declared ahead because read_children and read_unit are reached from read_element and lead back
// to it.
pe_object* read_element(const pe_xd* element, int read_as, pe_err* err);

// Reads the children into the parts; false after the first error.
bool read_children(
    const pe_xd* element, const Slot_rule* rules, int rule_count, bool parameters, Xml_object_parts& parts, pe_err* err)
{
    // Used only as the place named in error messages, so the raw attribute is enough.
    const char* function = text_attr(element, "name");
    for (const pe_xd* child = element->child; child != nullptr; child = child->next) {
        const int kind = kind_of(child);
        // Elements of unknown kind are passed over rather than refused.
        if (kind == 0)
            continue;
        // With parameters false, a PARAMETER child goes on to the rules, matches none of them and
        // is ignored.
        if (kind == PE_TYPE_PARAMETER && parameters) {
            auto* parameter = reinterpret_cast<pe_parameter*>(read_element(child, 0, err));
            int slot = -1;
            if (parameter != nullptr) {
                // The slot comes from the parameter list, by code when the parameter has one and
                // otherwise by name. It stays -1 for a parameter that could not be read or is not
                // in the list.
                const pe_parameter_def* def = parameter->code >= 1 ? pe_parmlist_entry_by_code(parameter->code)
                                                                   : pe_parmlist_entry_by_name(parameter->name);
                slot = def != nullptr ? def->slot : -1;
            }
            if (slot < 0 || parts.parameters[slot] != nullptr) {
                // The parameter is not in the parts yet, so their destructor would miss it. The
                // error is 604 for no slot and 411 for a slot already filled.
                pe_parameter_free(parameter);
                report(err, slot < 0 ? 604 : 411, function, child->name);
                return false;
            }
            parts.parameters[slot] = parameter;
            continue;
        }
        // These three kinds may stand in any position among the children and need no rule. A
        // second one of the same kind is refused with 403 for an authority, 470 for a display name
        // and 472 for metadata.
        if (kind == PE_TYPE_AUTHORITY || kind == PE_TYPE_DISPNAME || kind == PE_TYPE_METADATA) {
            const bool taken = kind == PE_TYPE_AUTHORITY ? parts.authority != nullptr
                : kind == PE_TYPE_DISPNAME                   ? parts.dispname != nullptr
                                                             : parts.metadata != nullptr;
            if (taken) {
                report(err, kind == PE_TYPE_AUTHORITY ? 403 : kind == PE_TYPE_DISPNAME ? 470 : 472, function);
                return false;
            }
            // Each slot is stored through its own pointer type: writing a
            // pe_authority* slot through a pe_object** breaks type-based
            // aliasing, and optimised builds then lost the stored part.
            pe_object* part = read_element(child, 0, err);
            if (kind == PE_TYPE_AUTHORITY)
                parts.authority = static_cast<pe_authority*>(part);
            else if (kind == PE_TYPE_DISPNAME)
                parts.dispname = static_cast<pe_dispname*>(part);
            else
                parts.metadata = static_cast<pe_metadata*>(part);
            continue;
        }
        // Looks for the first free slot whose rule takes this kind. A known kind that no rule
        // takes is ignored.
        for (int i = 0; i < rule_count; ++i) {
            if (!rules[i].takes(kind))
                continue;
            // A slot already filled passes a second child of its kind on
            // to the next rule of the same kind (the second system).
            if (parts.slots[i] != nullptr) {
                // Traced for GEOGTRAN, whose rules are GEOGCS, GEOGCS, METHOD: the first GEOGCS
                // fills slot 0. The second finds it full, sees that rule 1 also takes GEOGCS, and
                // fills slot 1. A third passes slot 0, finds slot 1 full with no such rule left,
                // and ends with 406.
                bool later = false;
                for (int j = i + 1; j < rule_count; ++j)
                    later = later || rules[j].takes(kind);
                if (later)
                    continue;
                report(err, rules[i].duplicate, function);
                return false;
            }
            // read_as can override the tag: a plain UNIT inside a GEOGCS is read as an angular
            // unit, inside a PROJCS as a linear one.
            parts.slots[i] = read_element(child, rules[i].read_as, err);
            break;
        }
    }
    return true;
}

template <class T>
T* as(pe_object* object)
{
    // Nothing is checked here; the rule that filled the slot has already fixed the kind. Null
    // stays null, so a missing child reaches the constructor as a null argument.
    return reinterpret_cast<T*>(object);
}

// Attaches the optional parts to the object built.
pe_object* attach(pe_object* object, Xml_object_parts& parts, pe_metadata** metadata_slot)
{
    // With no object, the optional parts stay where they are and go when the parts structure is
    // destroyed.
    if (object == nullptr)
        return nullptr;
    const pe_kind_ops_row* row = pe_kind_ops(static_cast<int>(object->kind));
    // A part leaves the structure only when the kind has a setter for it. Otherwise it stays there
    // and is freed with the rest.
    if (parts.authority != nullptr && row != nullptr && row->set_authority != nullptr) {
        row->set_authority(object, parts.authority);
        parts.authority = nullptr;
    }
    if (parts.dispname != nullptr && row != nullptr && row->set_dispname != nullptr) {
        row->set_dispname(object, parts.dispname);
        parts.dispname = nullptr;
    }
    // Metadata has no setter in this table, so the caller passes the address of the object's
    // field. Callers whose kind has no such field pass null, and a METADATA child read for them is
    // dropped.
    if (parts.metadata != nullptr && metadata_slot != nullptr) {
        // Frees whatever the field already holds before it is overwritten.
        pe_metadata_free(*metadata_slot);
        *metadata_slot = parts.metadata;
        parts.metadata = nullptr;
    }
    return object;
}

pe_object* read_unit(const pe_xd* element, int kind, pe_err* err)
{
    const std::string name_text = quoted_attr(element, "name");
    const char* name = name_text.c_str();
    // The factor has no default: a unit without it is refused with 455. The display texts are
    // optional.
    if (!has_attr(element, "factor")) {
        report(err, 455, name);
        return nullptr;
    }
    Xml_object_parts parts;
    if (!read_children(element, nullptr, 0, false, parts, err))
        return nullptr;
    const char* display = text_attr(element, "display");
    const char* plural = text_attr(element, "plural");
    const char* abbr = text_attr(element, "abbr");
    const double factor = number_attr(element, "factor", 0.0);
    // The kind comes from the caller, not from the tag, so a UNIT element can end up as a linear
    // or an angular unit. Anything but the three special kinds becomes a general unit.
    pe_unit* unit = kind == PE_TYPE_LINUNIT ? pe_linunit_new_errext(name, display, plural, abbr, factor, err)
        : kind == PE_TYPE_ANGUNIT           ? pe_angunit_new_errext(name, display, plural, abbr, factor, err)
        : kind == PE_TYPE_AREAUNIT          ? pe_areaunit_new_errext(name, display, plural, abbr, factor, err)
                                            : pe_unit_new_errext(name, display, plural, abbr, factor, err);
    return attach(unit, parts, nullptr);
}

// Values beyond the count, or fewer than it, are 425; a missing count 448.
pe_object* read_array(const pe_xd* element, pe_err* err)
{
    const std::string name_text = quoted_attr(element, "name");
    const char* name = name_text.c_str();
    const char* count_text = pe_xd_get_attr(element, "num_values", nullptr);
    if (count_text == nullptr) {
        report(err, 448, name);
        report(err, 425, name);
        return nullptr;
    }
    // atoi gives 0 for text that does not start with a number, so such a count fails the range
    // test below with 425.
    const int count = std::atoi(count_text);
    if (count < 1 || count > 16) {
        report(err, 425, name);
        return nullptr;
    }
    double values[16] = {};
    int found = 0;
    // Held in a plain pointer and not in an Xml_object_parts, so each early return from here on
    // has to free it.
    pe_dispname* dispname = nullptr;
    for (const pe_xd* child = element->child; child != nullptr; child = child->next) {
        if (pe_name_compare_loose(child->name, "VALUE", -1) == 0) {
            // Tested before the value is stored, which also keeps the index within the 16 places.
            // With num_values 2, the third VALUE arrives when found is already 2 and is refused.
            if (found == count) {
                pe_dispname_free(dispname);
                report(err, 425, name);
                return nullptr;
            }
            values[found++] = pe_number_from_text(child->text);
        } else if (kind_of(child) == PE_TYPE_DISPNAME) {
            if (dispname != nullptr) {
                pe_dispname_free(dispname);
                report(err, 470, name);
                return nullptr;
            }
            dispname = as<pe_dispname>(read_element(child, 0, err));
        }
    }
    // Too many values were caught in the loop, so this catches too few.
    if (found != count) {
        pe_dispname_free(dispname);
        report(err, 425, name);
        return nullptr;
    }
    pe_array* array = pe_array_new_errext(name, count, values, err);
    if (array == nullptr) {
        pe_dispname_free(dispname);
        return nullptr;
    }
    // The array's display name is replaced without a test, so it becomes null when the element had
    // no DISPNAME child.
    pe_dispname_free(array->dispname);
    array->dispname = dispname;
    return array;
}

// Reads one element with all that is below it and returns an object the caller owns, or null.
// read_as, when not 0, takes the place of the kind named by the tag. Most cases follow the same
// steps: test the required attributes, read the children, call the constructor, clear what it took
// over, attach the rest.
pe_object* read_element(const pe_xd* element, int read_as, pe_err* err)
{
    pe_err_clear(err);
    if (element == nullptr)
        return nullptr;
    const int kind = read_as != 0 ? read_as : kind_of(element);
    const std::string name_text = quoted_attr(element, "name");
    const char* name = name_text.c_str();
    switch (kind) {
    case PE_TYPE_AUTHORITY: {
        // Both the authority's name and its code are required, with errors 474 and 473. The
        // version is optional and is passed on as null when missing.
        if (!has_attr(element, "authname")) {
            report(err, 474, "pe_xml_xd_to_authority");
            return nullptr;
        }
        const std::string authname_text = quoted_attr(element, "authname");
        const char* authname = authname_text.c_str();
        const char* code = pe_xd_get_attr(element, "authcode", nullptr);
        if (code == nullptr) {
            report(err, 473, authname);
            return nullptr;
        }
        return pe_authority_new_errext(authname, std::atoi(code), pe_xd_get_attr(element, "authver", nullptr), err);
    }
    case PE_TYPE_DISPNAME: {
        char16_t text[PE_NAME_LEN] = {};
        pe_utf8_to_utf16(text, quoted_attr(element, "uname").c_str(), PE_NAME_LEN);
        // Makes sure the text ends inside the buffer before it is trimmed in place.
        text[PE_NAME_LEN - 1] = u'\0';
        pe_wstr_trim(text);
        return pe_dispname_new_errext(text, err);
    }
    case PE_TYPE_METADATA: {
        // The four edges of the extent are required, and one error, 471, covers them all. The
        // other attributes have defaults: prime meridian 0, factor one degree, area code 0,
        // accuracy 999.
        for (const char* edge : { "llon", "slat", "rlon", "nlat" })
            if (!has_attr(element, edge)) {
                report(err, 471, name);
                return nullptr;
            }
        Xml_object_parts parts;
        if (!read_children(element, nullptr, 0, false, parts, err))
            return nullptr;
        // The constructor takes the extent by position: west, south, east and north edge, then
        // prime meridian and factor. This is also the order in which metadata_element writes them.
        const double extent[6] = { number_attr(element, "llon", 0.0), number_attr(element, "slat", 0.0),
            number_attr(element, "rlon", 0.0), number_attr(element, "nlat", 0.0), number_attr(element, "primem", 0.0),
            number_attr(element, "factor", PE_DEGREE) };
        const char* areacode = pe_xd_get_attr(element, "areacode", "0");
        pe_metadata* metadata
            = pe_metadata_new_errext(name, extent, std::atoi(areacode), number_attr(element, "accuracy", 999.0), err);
        // The authority is placed directly in the metadata's own field instead of through attach,
        // after the one already there has been freed. The other optional parts are dropped.
        if (metadata != nullptr && parts.authority != nullptr) {
            pe_authority_free(metadata->authority);
            metadata->authority = parts.authority;
            parts.authority = nullptr;
        }
        return metadata;
    }
    case PE_TYPE_LINUNIT:
    case PE_TYPE_ANGUNIT:
    case PE_TYPE_AREAUNIT:
    case PE_TYPE_UNIT:
        return read_unit(element, kind, err);
    case PE_TYPE_PRIMEM: {
        if (!has_attr(element, "longitude")) {
            report(err, 449, name);
            return nullptr;
        }
        Xml_object_parts parts;
        if (!read_children(element, nullptr, 0, false, parts, err))
            return nullptr;
        return attach(pe_primem_new_errext(name, number_attr(element, "longitude", 0.0), err), parts, nullptr);
    }
    case PE_TYPE_SPHEROID: {
        if (!has_attr(element, "axis") || !has_attr(element, "flattening")) {
            // With both attributes missing the axis is reported, 451; 452 means that only the
            // flattening is missing.
            report(err, has_attr(element, "axis") ? 452 : 451, name);
            return nullptr;
        }
        Xml_object_parts parts;
        if (!read_children(element, nullptr, 0, false, parts, err))
            return nullptr;
        // The reverse of the writer: 200 is read as 1 / 200 = 0.005, while 0 and values within the
        // tiny limit are taken as the flattening itself.
        const double v = number_attr(element, "flattening", 0.0);
        const double f = v == 0.0 || std::fabs(v) <= flattening_tiny ? v : 1.0 / v;
        return attach(pe_spheroid_new_errext(name, number_attr(element, "axis", 0.0), f, err), parts, nullptr);
    }
    case PE_TYPE_PARAMETER: {
        if (!has_attr(element, "value")) {
            report(err, 450, name);
            return nullptr;
        }
        Xml_object_parts parts;
        if (!read_children(element, nullptr, 0, false, parts, err))
            return nullptr;
        return attach(pe_parameter_new_errext(name, number_attr(element, "value", 0.0), err), parts, nullptr);
    }
    case PE_TYPE_PROJECTION:
    case PE_TYPE_METHOD: {
        Xml_object_parts parts;
        if (!read_children(element, nullptr, 0, false, parts, err))
            return nullptr;
        // The name alone picks the entry from the matching list, so a name found in neither gives
        // no object. Children can add only the optional parts.
        pe_object* object = kind == PE_TYPE_PROJECTION
            ? static_cast<pe_object*>(pe_projlist_projection_from_name(name, err))
            : static_cast<pe_object*>(pe_methlist_method_from_name(name, err));
        return attach(object, parts, nullptr);
    }
    case PE_TYPE_DATUM: {
        // One rule, so one slot: a second SPHEROID is refused with 415.
        const Slot_rule rules[] = { { { PE_TYPE_SPHEROID }, 0, 415 } };
        Xml_object_parts parts;
        if (!read_children(element, rules, 1, false, parts, err))
            return nullptr;
        pe_datum* datum = pe_datum_new_errext(name, as<pe_spheroid>(parts.slots[0]), err);
        // The slot is cleared only when the datum has taken the spheroid over. After a failure it
        // stays in the parts and is freed there.
        if (datum != nullptr)
            parts.slots[0] = nullptr;
        return attach(datum, parts, nullptr);
    }
    case PE_TYPE_GEOGCS: {
        // The position in the table is the slot number, so a change of order here must be matched
        // in the constructor call below.
        const Slot_rule rules[] = { { { PE_TYPE_DATUM }, 0, 405 }, { { PE_TYPE_PRIMEM }, 0, 412 },
            { { PE_TYPE_ANGUNIT, PE_TYPE_UNIT }, PE_TYPE_ANGUNIT, 401 } };
        Xml_object_parts parts;
        if (!read_children(element, rules, 3, false, parts, err))
            return nullptr;
        pe_geogcs* geogcs = pe_geogcs_new_errext(
            name, as<pe_datum>(parts.slots[0]), as<pe_primem>(parts.slots[1]), as<pe_unit>(parts.slots[2]), err);
        if (geogcs == nullptr)
            return nullptr;
        // The new object owns these now. Clearing the slots before anything else can return keeps
        // the destructor of the parts from freeing them.
        std::memset(parts.slots, 0, sizeof parts.slots);
        return attach(geogcs, parts, &geogcs->metadata);
    }
    case PE_TYPE_PROJCS: {
        // The same pattern as for GEOGCS, with two differences: a plain UNIT is read as a linear
        // unit, and PARAMETER children are collected by slot.
        const Slot_rule rules[] = { { { PE_TYPE_GEOGCS }, 0, 406 }, { { PE_TYPE_PROJECTION }, 0, 414 },
            { { PE_TYPE_LINUNIT, PE_TYPE_UNIT }, PE_TYPE_LINUNIT, 409 } };
        Xml_object_parts parts;
        if (!read_children(element, rules, 3, true, parts, err))
            return nullptr;
        pe_projcs* projcs = pe_projcs_new_errext(name, as<pe_geogcs>(parts.slots[0]), as<pe_projection>(parts.slots[1]),
            parts.parameters, as<pe_unit>(parts.slots[2]), err);
        if (projcs == nullptr)
            return nullptr;
        std::memset(parts.slots, 0, sizeof parts.slots);
        // The parameters were taken over together with the slots and need the same clearing.
        std::memset(parts.parameters, 0, sizeof parts.parameters);
        return attach(projcs, parts, &projcs->metadata);
    }
    case PE_TYPE_GEOGTRAN: {
        // The first rule stands twice on purpose: the first GEOGCS in the document becomes the
        // system converted from and the second the one converted to.
        const Slot_rule rules[]
            = { { { PE_TYPE_GEOGCS }, 0, 406 }, { { PE_TYPE_GEOGCS }, 0, 406 }, { { PE_TYPE_METHOD }, 0, 410 } };
        Xml_object_parts parts;
        if (!read_children(element, rules, 3, true, parts, err))
            return nullptr;
        pe_geogtran* geogtran = pe_geogtran_new_errext(name, as<pe_geogcs>(parts.slots[0]),
            as<pe_geogcs>(parts.slots[1]), as<pe_method>(parts.slots[2]), parts.parameters, err);
        if (geogtran == nullptr)
            return nullptr;
        std::memset(parts.slots, 0, sizeof parts.slots);
        std::memset(parts.parameters, 0, sizeof parts.parameters);
        return attach(geogtran, parts, &geogtran->metadata);
    }
    case PE_TYPE_HTMETHOD:
    case PE_TYPE_VTMETHOD: {
        Xml_object_parts parts;
        if (!read_children(element, nullptr, 0, false, parts, err))
            return nullptr;
        // As with projections and methods, the name must be found in the list of its kind, and no
        // functions or codes are read from the element.
        pe_object* object = kind == PE_TYPE_HTMETHOD
            ? static_cast<pe_object*>(pe_htmethlist_htmethod_from_name(name, err))
            : static_cast<pe_object*>(pe_vtmethlist_vtmethod_from_name(name, err));
        return attach(object, parts, nullptr);
    }
    case PE_TYPE_VDATUM: {
        Xml_object_parts parts;
        if (!read_children(element, nullptr, 0, false, parts, err))
            return nullptr;
        // A vertical datum has no sub-objects, so its name is enough to build it.
        return attach(pe_vdatum_new_errext(name, err), parts, nullptr);
    }
    case PE_TYPE_ARRAY:
        return read_array(element, err);
    case PE_TYPE_GEOXYZCS: {
        // A geographic system and a linear unit. Parameters are not collected for this kind.
        const Slot_rule rules[]
            = { { { PE_TYPE_GEOGCS }, 0, 406 }, { { PE_TYPE_LINUNIT, PE_TYPE_UNIT }, PE_TYPE_LINUNIT, 409 } };
        Xml_object_parts parts;
        if (!read_children(element, rules, 2, false, parts, err))
            return nullptr;
        pe_geoxyzcs* geoxyzcs
            = pe_geoxyzcs_new_errext(name, as<pe_geogcs>(parts.slots[0]), as<pe_unit>(parts.slots[1]), err);
        if (geoxyzcs == nullptr)
            return nullptr;
        std::memset(parts.slots, 0, sizeof parts.slots);
        return attach(geoxyzcs, parts, &geoxyzcs->metadata);
    }
    case PE_TYPE_VERTCS: {
        // Both kinds of datum share slot 0, so a DATUM followed by a VDATUM counts as a duplicate
        // and gives 408. The shared slot is why the constructor gets it as a plain pe_object.
        const Slot_rule rules[] = { { { PE_TYPE_DATUM, PE_TYPE_VDATUM }, 0, 408 },
            { { PE_TYPE_LINUNIT, PE_TYPE_UNIT }, PE_TYPE_LINUNIT, 409 } };
        Xml_object_parts parts;
        if (!read_children(element, rules, 2, true, parts, err))
            return nullptr;
        pe_vertcs* vertcs
            = pe_vertcs_new_errext(name, parts.slots[0], parts.parameters, as<pe_unit>(parts.slots[1]), err);
        if (vertcs == nullptr)
            return nullptr;
        std::memset(parts.slots, 0, sizeof parts.slots);
        std::memset(parts.parameters, 0, sizeof parts.parameters);
        return attach(vertcs, parts, &vertcs->metadata);
    }
    case PE_TYPE_HVCOORDSYS: {
        // A geographic and a projected system share slot 0, so a document can name only one
        // horizontal system; the vertical one has slot 1.
        const Slot_rule rules[] = { { { PE_TYPE_GEOGCS, PE_TYPE_PROJCS }, 0, 404 }, { { PE_TYPE_VERTCS }, 0, 418 } };
        Xml_object_parts parts;
        if (!read_children(element, rules, 2, false, parts, err))
            return nullptr;
        pe_hvcoordsys* hvcoordsys
            = pe_hvcoordsys_new_extended_errext(name, parts.slots[0], as<pe_vertcs>(parts.slots[1]), err);
        if (hvcoordsys == nullptr)
            return nullptr;
        std::memset(parts.slots, 0, sizeof parts.slots);
        return attach(hvcoordsys, parts, &hvcoordsys->metadata);
    }
    case PE_TYPE_VERTTRAN: {
        // The horizontal system is optional, and without it slot 0 stays null. The vertical
        // systems still go to slots 1 and 2 because slots follow the rules, not the position of
        // the child.
        const Slot_rule rules[] = { { { PE_TYPE_GEOGCS, PE_TYPE_PROJCS }, 0, 404 }, { { PE_TYPE_VERTCS }, 0, 418 },
            { { PE_TYPE_VERTCS }, 0, 418 }, { { PE_TYPE_VTMETHOD }, 0, 417 } };
        Xml_object_parts parts;
        if (!read_children(element, rules, 4, true, parts, err))
            return nullptr;
        // pe_verttran_new_errext takes the parts over only when it succeeds, so on null they are
        // still in the structure and are freed on return.
        pe_verttran* verttran = pe_verttran_new_errext(name, parts.slots[0], as<pe_vertcs>(parts.slots[1]),
            as<pe_vertcs>(parts.slots[2]), as<pe_vtmethod>(parts.slots[3]), parts.parameters, err);
        if (verttran == nullptr)
            return nullptr;
        std::memset(parts.slots, 0, sizeof parts.slots);
        std::memset(parts.parameters, 0, sizeof parts.parameters);
        return attach(verttran, parts, &verttran->metadata);
    }
    case PE_TYPE_ADJHCS: {
        // Unlike the other tables, this one reads a unit as the kind its own tag names, so linear,
        // angular and general units all reach the constructor unchanged.
        const Slot_rule rules[] = { { { PE_TYPE_GEOGCS, PE_TYPE_PROJCS }, 0, 404 }, { { PE_TYPE_HTMETHOD }, 0, 407 },
            { { PE_TYPE_ARRAY }, 0, 402 }, { { PE_TYPE_LINUNIT, PE_TYPE_ANGUNIT, PE_TYPE_UNIT }, 0, 416 } };
        Xml_object_parts parts;
        if (!read_children(element, rules, 4, false, parts, err))
            return nullptr;
        pe_adjhcs* adjhcs = pe_adjhcs_new_errext(name, parts.slots[0], as<pe_htmethod>(parts.slots[1]),
            as<pe_array>(parts.slots[2]), as<pe_unit>(parts.slots[3]), err);
        if (adjhcs == nullptr)
            return nullptr;
        std::memset(parts.slots, 0, sizeof parts.slots);
        // Null for the metadata field: a METADATA child of this kind is read and then freed with
        // the parts.
        return attach(adjhcs, parts, nullptr);
    }
    default:
        return nullptr;
    }
}

} // namespace

// The caller owns the tree returned and frees it with pe_xd_free. Null means the object was null
// or of a kind that has no XML form.
pe_xd* pe_xml_object_to_xd(const pe_object* object, const char* dialect, int options)
{
    return write_element(object, dialect, options);
}

// Starts with no kind forced, so the tag decides what is built. The element is only read and still
// belongs to the caller.
pe_object* pe_xml_xd_to_object(const pe_xd* element, pe_err* err)
{
    return read_element(element, 0, err);
}

// Names the same kinds as the cases of read_element, and the two must be changed together:
// pe_xml_str_to_object asks here first and reports 603 for the others. Only a single exact kind
// matches, so a mask of several kinds, or 0, gives false.
bool pe_xml_kind_readable(int kind)
{
    switch (kind) {
    case PE_TYPE_GEOXYZCS:
    case PE_TYPE_VERTCS:
    case PE_TYPE_HVCOORDSYS:
    case PE_TYPE_ADJHCS:
    case PE_TYPE_VDATUM:
    case PE_TYPE_VERTTRAN:
    case PE_TYPE_HTMETHOD:
    case PE_TYPE_VTMETHOD:
    case PE_TYPE_ARRAY:
    case PE_TYPE_GEOGCS:
    case PE_TYPE_PROJCS:
    case PE_TYPE_GEOGTRAN:
    case PE_TYPE_DATUM:
    case PE_TYPE_SPHEROID:
    case PE_TYPE_PRIMEM:
    case PE_TYPE_LINUNIT:
    case PE_TYPE_ANGUNIT:
    case PE_TYPE_AREAUNIT:
    case PE_TYPE_UNIT:
    case PE_TYPE_PROJECTION:
    case PE_TYPE_METHOD:
    case PE_TYPE_PARAMETER:
    case PE_TYPE_METADATA:
    case PE_TYPE_AUTHORITY:
    case PE_TYPE_DISPNAME:
        return true;
    default:
        return false;
    }
}
