#pragma once

namespace VexaRuntimeQt {

class Unit;

// The unit arithmetic of the geometry engine's operations, over units of
// any kind checked at run time.

bool is_linear_unit(const Unit* unit);
// A unit given for a distance against the spatial reference's unit: true
// when either is missing, their ids are equal or they are of one kind.
bool units_reconcile(const Unit* given, const Unit* reference);
// A value in `unit` (linear) in metres; 0 for a unit of another kind, as
// Unit::convert answers.
double linear_to_meters(double value, const Unit* unit);
// Metres in `unit`, square metres in `unit`; 0 for a unit of another kind.
double meters_to_linear(double meters, const Unit* unit);
double square_meters_to_area(double square_meters, const Unit* unit);

inline constexpr double degrees_to_radians = 0.017453292519943295;
inline constexpr double radians_to_degrees = 57.29577951308232;

} // namespace VexaRuntimeQt
