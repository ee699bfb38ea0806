#include "core/AngularUnit.h"

#include "core/Angular_unit_impl.h"

namespace VexaRuntimeQt {

AngularUnit::AngularUnit(int wkid, QObject* parent)
    : Unit(new Angular_unit_impl(wkid), parent)
{ }

AngularUnit::~AngularUnit() = default;

Unit* AngularUnit::clone(QObject* parent) const
{
    return new AngularUnit(wkid(), parent);
}

double AngularUnit::convertToRadians(double unitValue) const
{
    return toBase(unitValue);
}

double AngularUnit::convertFromRadians(double radians) const
{
    return fromBase(radians);
}

} // namespace VexaRuntimeQt
