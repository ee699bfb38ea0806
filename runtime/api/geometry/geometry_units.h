#pragma once

#include "core/UnitType.h"

#include <limits>

namespace VexaRuntimeQt {

class SpatialReference;
class Unit;

// The horizontal unit of a spatial reference as its engine object holds it.
// Read from the immutable engine object, not through SpatialReference::unit(),
// which makes its unit on first use: two threads with copies of one geometry
// would otherwise make it at once.
struct Reference_unit
{
    // False where SpatialReference::unit() is null (no reference, or an
    // engine unit without a well-known id).
    bool present = false;
    int wkid = -1;
    UnitType type = UnitTypeNoType;
    // Metres, radians or square metres per unit.
    double factor = std::numeric_limits<double>::quiet_NaN();
};
Reference_unit reference_unit_of(const SpatialReference& reference);

// The unit arithmetic of the geometry engine's operations, over units of
// any kind checked at run time.

bool is_linear_unit(const Unit* unit);
// A unit given for a distance against the spatial reference's unit: true
// when either is missing, their ids are equal or they are of one kind.
bool units_reconcile(const Unit* given, const Reference_unit& reference);
// A value in `given` in the reference's unit, as Unit::convert answers (0
// for two kinds).
double to_reference_unit(double value, const Unit* given, const Reference_unit& reference);
// A value in `unit` (linear) in metres; 0 for a unit of another kind, as
// Unit::convert answers.
double linear_to_meters(double value, const Unit* unit);
// Metres in `unit`, square metres in `unit`; 0 for a unit of another kind.
double meters_to_linear(double meters, const Unit* unit);
double square_meters_to_area(double square_meters, const Unit* unit);

inline constexpr double degrees_to_radians = 0.017453292519943295;
inline constexpr double radians_to_degrees = 57.29577951308232;

} // namespace VexaRuntimeQt
