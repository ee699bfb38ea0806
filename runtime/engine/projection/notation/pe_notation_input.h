#pragma once

struct pe_geogcs;

// What the notation writers and readers share: the angular unit of the
// optional geographic system and the reduction of a point to degrees.

constexpr double PE_DEGREE_FACTOR = 0.017453292519943295;
constexpr double PE_RADIANS_TO_DEGREES = 57.29577951308232;

// Radians per unit: the degree without a system, 1 for an object that is not
// a geographic system.
double pe_notation_factor(const pe_geogcs* gcs);
// Whether a factor is the degree's (within the closeness test).
bool pe_notation_is_degree(double factor);
// Longitude × factor reduced to [-π, π] and latitude × factor, in degrees;
// false (nothing set) when either is NaN or infinite.
bool pe_notation_degrees(const double* point, double factor, double& lon, double& lat);
// Degrees read from text into the system's unit.
double pe_notation_from_degrees(double degrees, double factor);
