#include "projection/database/pe_object_code.h"

#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_code_ranges.h"
#include "projection/database/pe_factory.h"
#include "projection/database/pe_object_from_record.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_unit.h"

#include <memory>

namespace {

struct Object_free
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};

// The display texts and the related unit travel with a unit's code.
void copy_unit_texts(pe_object* object, const pe_object* found)
{
    if (!pe_object_is(object, PE_TYPE_LINUNIT | PE_TYPE_AREAUNIT)
        || !pe_object_is(found, PE_TYPE_UNIT | PE_TYPE_AREAUNIT))
        return;
    auto* unit = static_cast<pe_unit*>(object);
    const auto* source = static_cast<const pe_unit*>(found);
    pe_wstr_copy_n(unit->first_text, source->first_text, PE_NAME_LEN);
    pe_wstr_copy_n(unit->second_text, source->second_text, PE_NAME_LEN);
    pe_wstr_copy_n(unit->short_text, source->short_text, static_cast<int>(sizeof unit->short_text / sizeof(char16_t)));
    unit->text_tag = source->text_tag;
}

} // namespace

int pe_object_find_code(pe_object* object, int kind)
{
    if (!pe_object_is(object, PE_TYPE_CODED_MASK) || (kind & ~PE_TYPE_CODED_MASK) != 0
        || (kind & static_cast<int>(object->kind)) == 0)
        return 0;
    // A record holds a whole definition text: too large for every stack.
    auto record = std::make_unique<pe_factory_record>();
    const int found_kind = pe_factory_find_by_name(kind, object->name, record.get());
    if (found_kind == 0 || (record->status & PE_STATUS_DONOTUSE) != 0 || record->code <= 0)
        return 0;
    const std::unique_ptr<pe_object, Object_free> found(pe_object_from_record(record.get(), found_kind, nullptr));
    if (found == nullptr || pe_object_equal(object, found.get()) == 0)
        return 0;
    pe_object_set_code_authority(
        object, found->code, found->database_id, found->authority_name, found->authority_version);
    copy_unit_texts(object, found.get());
    return found->code;
}

int pe_object_get_code(pe_object* object)
{
    if (!pe_object_is(object, ~0))
        return 0;
    if (object->code >= 0)
        return object->code;
    const int kind = static_cast<int>(object->kind);
    if ((kind & PE_TYPE_CODED_MASK) == 0)
        return 0;
    const int code = pe_object_find_code(object, kind);
    if (code > 0)
        return code;
    // Known to have none: never looked up again.
    pe_object_set_code_authority(object, 0, 0, "", "");
    return 0;
}

int pe_unit_type(pe_object* object)
{
    if (!pe_object_is(object, ~0))
        return 0;
    const int kind = static_cast<int>(object->kind);
    if (kind != PE_TYPE_UNIT)
        return kind;
    const int code = pe_object_get_code(object);
    if (!pe_code_in_factory_span(code))
        return PE_TYPE_UNIT;
    if (pe_code_valid_for_type(PE_TYPE_ANGUNIT, code) != 0)
        return PE_TYPE_ANGUNIT;
    if (pe_code_valid_for_type(PE_TYPE_LINUNIT, code) != 0)
        return PE_TYPE_LINUNIT;
    return PE_TYPE_UNIT;
}
