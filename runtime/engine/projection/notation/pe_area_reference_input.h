#pragma once

// The clamping both area references apply to a point in degrees: within
// the closeness test of a pole or of ±180 (or beyond), the value becomes
// the edge itself (or `north` for the north pole).
void pe_area_reference_clamp(double& lon, double& lat, double north);
