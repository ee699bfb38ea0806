/*
 * Converts angles to and from radians with the unit's base factor, the number of radians in one
 * unit.
 */
#include "geometry/QmlAngularUnit.h"

#include "core/AngularUnit.h"

namespace {
constexpr int kDefaultAngularWkid = 9101;
}

QmlAngularUnit::QmlAngularUnit(QObject* parent)
    : QmlAngularUnit(kDefaultAngularWkid, parent)
{ }

QmlAngularUnit::QmlAngularUnit(int wkid, QObject* parent)
    : QmlUnit(parent)
{
    // Called here and not in the base constructor, where the virtual makeUnit() would not yet
    // reach this class.
    initialise(wkid, kDefaultAngularWkid);
}

QmlAngularUnit::~QmlAngularUnit() = default;

double QmlAngularUnit::convertFromRadians(double radians) const
{
    return radians / baseFactor();
}

double QmlAngularUnit::convertToRadians(double unitValue) const
{
    // With a factor of 0.5, 4 units give 2 radians.
    return unitValue * baseFactor();
}

VexaRuntimeQt::Unit* QmlAngularUnit::makeUnit(int wkid)
{
    return new VexaRuntimeQt::AngularUnit(wkid, this);
}
