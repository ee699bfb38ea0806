#include "core/LinearUnit.h"

#include "core/Linear_unit_impl.h"

namespace VexaRuntimeQt {

LinearUnit::LinearUnit(int wkid, QObject* parent)
    : Unit(new Linear_unit_impl(wkid), parent)
{ }

LinearUnit::~LinearUnit() = default;

Unit* LinearUnit::clone(QObject* parent) const
{
    return new LinearUnit(wkid(), parent);
}

double LinearUnit::convertToMeters(double unitValue) const
{
    return toBase(unitValue);
}

double LinearUnit::convertFromMeters(double meters) const
{
    return fromBase(meters);
}

} // namespace VexaRuntimeQt
