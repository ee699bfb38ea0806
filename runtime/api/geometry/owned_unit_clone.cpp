#include "geometry/owned_unit_clone.h"

#include "core/Unit.h"

#include <exception>

namespace VexaRuntimeQt {

Unit* owned_unit_clone(const Unit* unit, QObject* parent)
{
    if (!unit)
        return nullptr;
    try {
        return unit->clone(parent);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace VexaRuntimeQt
