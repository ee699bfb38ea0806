#pragma once

#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon.h"

// What the projection methods are given: parameter values in radians and
// metres, the ellipsoid pair, the coefficient block prepared once, and
// horizons in the systems' own units.

// The 16 values by slot: angles in radians, lengths in metres, defaults
// filled (the caller passes a valid system).
void pe_projcs_parameter_values(const pe_projcs* projcs, double* values);
// {semi-major axis, eccentricity squared} of the system's spheroid; {1, 0}
// without one.
void pe_geogcs_ellipsoid(const pe_geogcs* geogcs, double* spheroid);
// 1 when the block is ready or not needed; 0 when the set-up failed (never
// retried) or the argument is not a projected system. Safe to call from
// several threads on one object: the set-up runs once.
int pe_projcs_setup(pe_projcs* projcs);
int pe_projcs_setup_state(const pe_projcs* projcs);
pe_coef_block* pe_projcs_coef_block(const pe_projcs* projcs);

// New horizon arrays owned by the caller, or null.
pe_horizon* pe_geogcs_horizon(const pe_geogcs* geogcs);
pe_horizon* pe_projcs_horizon_gcs(const pe_projcs* projcs);
pe_horizon* pe_projcs_horizon_pcs(const pe_projcs* projcs);
