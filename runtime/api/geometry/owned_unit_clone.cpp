/*
 * Copies a unit under a new Qt parent and turns an engine failure into a null result.
 */
#include "geometry/owned_unit_clone.h"

#include "core/Unit.h"
#include "core/guarded_call.h"

#include <exception>

namespace VexaRuntimeQt {

Unit* owned_unit_clone(const Unit* unit, QObject* parent)
{
    if (!unit)
        return nullptr;
    return guarded([&] { return unit->clone(parent); }, report_nothing);
}

} // namespace VexaRuntimeQt
