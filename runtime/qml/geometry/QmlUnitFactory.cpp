#include "geometry/QmlUnitFactory.h"

#include "core/QmlLogging.h"
#include "geometry/QmlAngularUnit.h"
#include "geometry/QmlAreaUnit.h"
#include "geometry/QmlLinearUnit.h"
#include "geometry/QmlScriptOwned.h"

#include "core/Unit.h"

QmlUnit* QmlUnitFactory::create(const VexaRuntimeQt::Unit* unit, QObject* parent)
{
    if (!unit)
        return nullptr;
    QmlUnit* made = nullptr;
    switch (unit->unitType()) {
    case VexaRuntimeQt::UnitTypeLinear:
        made = new QmlLinearUnit(unit->wkid(), parent);
        break;
    case VexaRuntimeQt::UnitTypeAngular:
        made = new QmlAngularUnit(unit->wkid(), parent);
        break;
    case VexaRuntimeQt::UnitTypeArea:
        made = new QmlAreaUnit(unit->wkid(), parent);
        break;
    default:
        qCWarning(qmlGeometryCategory) << Q_FUNC_INFO << "Unknown unit type" << int(unit->unitType());
        return nullptr;
    }
    return qmlScriptOwned(made);
}
