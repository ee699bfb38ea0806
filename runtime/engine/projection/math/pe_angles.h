#pragma once

// Angle reduction and the sine and cosine that are exact at quadrant angles.
// Reduction always uses one fmod by 2π and one correction, never a loop.

// x in [-π, π]; both ends can occur (-π stays -π).
double pe_normalize_angle(double x);
// The angle congruent to x that lies within π of ref.
double pe_normalize_angle_near(double x, double ref);
// Exactly 0 at ±π/2 and exactly -1 at ±π (within the closeness test).
double pe_cos_exact(double x);
// Exactly ±1 at ±π/2 and exactly 0 at ±π (within the closeness test).
double pe_sin_exact(double x);
