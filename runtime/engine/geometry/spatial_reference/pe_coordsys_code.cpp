/*
 * Finds the factory code of an engine object and follows recorded code changes, with 0 standing
 * for no code throughout.
 */
#include "geometry/spatial_reference/pe_coordsys_code.h"

#include "projection/core/pe_object.h"
#include "projection/database/pe_code_change.h"
#include "projection/database/pe_factory.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

int pe_object_get_code(const pe_object* object)
{
    // The kind is tested before code and name are read.
    if (!pe_object_is(object, PE_TYPE_CODED_MASK))
        return 0;
    if (object->code >= 1)
        return object->code;
    // The record holds a whole definition text: too large for every stack.
    auto record = std::make_unique<pe_factory_record>();
    if (pe_factory_find_by_name(static_cast<int>(object->kind), object->name, record.get()) == 0)
        return 0;
    return record->code > 0 ? record->code : 0;
}

int pe_factory_latest_code(int kind, int code)
{
    if (code <= 0)
        return 0;
    pe_code_change_result previous {};
    pe_code_change_result latest {};
    // A nonzero result means no change was found, so the code stands; otherwise a negative latest
    // code becomes 0.
    if (pe_code_change_info(kind, code, &previous, &latest) != 0)
        return code;
    return latest.code < 0 ? 0 : latest.code;
}

} // namespace Vexa_runtimecore::Geometry
