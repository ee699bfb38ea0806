/*
 * Builds three lists of shared units, one unit per key of the matching code enum, each list on
 * first request. The units are children of one holder, deleted when the application object goes,
 * so the listed pointers must not be used after that.
 */
#include "geometry/QmlUnitCatalogues.h"

#include "core/QmlEnums.h"
#include "geometry/QmlAngularUnit.h"
#include "geometry/QmlAreaUnit.h"
#include "geometry/QmlLinearUnit.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QQmlEngine>

namespace {

QObject* holder()
{
    static QObject* object = [] {
        auto* made = new QObject;
        // Calls holder() only when the routine runs, by which time the static is set.
        qAddPostRoutine([] { delete holder(); });
        return made;
    }();
    return object;
}

template <typename Unit, typename Code>
QList<Unit*> catalogue()
{
    QList<Unit*> units;
    const QMetaEnum codes = QMetaEnum::fromType<Code>();
    // Counts keys, not distinct values, so an alias would get a unit of its own.
    for (int i = 0; i < codes.keyCount(); ++i) {
        auto* unit = new Unit(codes.value(i), holder());
        // Keeps the script engine from collecting units that the lists still point to.
        QQmlEngine::setObjectOwnership(unit, QQmlEngine::CppOwnership);
        units.append(unit);
    }
    return units;
}

} // namespace

const QList<QmlAngularUnit*>& QmlUnitCatalogues::angularUnits()
{
    static const QList<QmlAngularUnit*> units = catalogue<QmlAngularUnit, QmlEnums::AngularUnitCode>();
    return units;
}

const QList<QmlAreaUnit*>& QmlUnitCatalogues::areaUnits()
{
    static const QList<QmlAreaUnit*> units = catalogue<QmlAreaUnit, QmlEnums::AreaUnitCode>();
    return units;
}

const QList<QmlLinearUnit*>& QmlUnitCatalogues::linearUnits()
{
    static const QList<QmlLinearUnit*> units = catalogue<QmlLinearUnit, QmlEnums::LinearUnitCode>();
    return units;
}
