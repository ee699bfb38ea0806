#include "core/AreaUnit.h"

#include "core/Area_unit_impl.h"

namespace VexaRuntimeQt {

AreaUnit::AreaUnit(int wkid, QObject* parent)
    : Unit(new Area_unit_impl(wkid), parent)
{ }

AreaUnit::~AreaUnit() = default;

Unit* AreaUnit::clone(QObject* parent) const
{
    return new AreaUnit(wkid(), parent);
}

double AreaUnit::convertToSquareMeters(double unitValue) const
{
    return toBase(unitValue);
}

double AreaUnit::convertFromSquareMeters(double squareMeters) const
{
    return fromBase(squareMeters);
}

} // namespace VexaRuntimeQt
