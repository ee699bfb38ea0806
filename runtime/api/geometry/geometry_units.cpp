/*
 * Converts distances and areas between public units and a spatial reference's horizontal unit. The
 * engine's unit is first copied into a plain Reference_unit, which the later checks and
 * conversions use without calling the engine again. Conversions go through base factors, and a
 * missing or wrong kind of unit gives 0.
 */
#include "geometry/geometry_units.h"

#include "core/guarded_call.h"
#include "geometry/SpatialReference.h"

#include "core/Unit.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"

#include <exception>
#include <memory>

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

Reference_unit reference_unit_of(const SpatialReference& reference)
{
    Reference_unit unit;
    const std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference> engine = reference.get_spatial_reference();
    if (!engine)
        return unit;
    // The flag is set before the factor is read, so a failure in between must clear it again;
    // otherwise a half-filled unit would pass as present.
    if (!guarded(
            [&] {
                const std::shared_ptr<Vexa_runtimecore::Geometry::Unit> horizontal = engine->get_unit();
                if (!horizontal || horizontal->get_wkid() == -1)
                    return;
                const int type = horizontal->get_unit_type();
                unit.present = true;
                unit.wkid = horizontal->get_wkid();
                // The range test relies on linear and area being the outer values of the public
                // kinds.
                unit.type = type >= UnitTypeLinear && type <= UnitTypeArea ? UnitType(type) : UnitTypeNoType;
                unit.factor = horizontal->get_factor();
            },
            report_nothing))
        unit.present = false;
    return unit;
}

bool units_reconcile(const Unit* given, const Reference_unit& reference)
{
    return !given || !reference.present || given->wkid() == reference.wkid || given->unitType() == reference.type;
}

double to_reference_unit(double value, const Unit* given, const Reference_unit& reference)
{
    if (!given || !reference.present || given->unitType() != reference.type)
        return 0.0;
    // Into the base unit, then out of it: 2 units of factor 1000 become 2000, and over a reference
    // factor of 0.5 that is 4000.
    return value * given->baseFactor() / reference.factor;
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
