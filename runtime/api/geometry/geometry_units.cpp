#include "geometry/geometry_units.h"

#include "core/Unit.h"

namespace VexaRuntimeQt {

namespace {

bool of_type(const Unit* unit, UnitType type)
{
    return unit && unit->unitType() == type;
}

} // namespace

bool is_linear_unit(const Unit* unit)
{
    return of_type(unit, UnitTypeLinear);
}

bool units_reconcile(const Unit* given, const Unit* reference)
{
    return !given || !reference || given->wkid() == reference->wkid() || given->unitType() == reference->unitType();
}

double linear_to_meters(double value, const Unit* unit)
{
    return of_type(unit, UnitTypeLinear) ? value * unit->baseFactor() : 0.0;
}

double meters_to_linear(double meters, const Unit* unit)
{
    return of_type(unit, UnitTypeLinear) ? meters / unit->baseFactor() : 0.0;
}

double square_meters_to_area(double square_meters, const Unit* unit)
{
    return of_type(unit, UnitTypeArea) ? square_meters / unit->baseFactor() : 0.0;
}

} // namespace VexaRuntimeQt
