#pragma once

namespace VexaRuntimeQt {

// The engine's switches of the public notation modes.

// MgrsConversionMode as the engine's lettering code; automatic (0) for a
// value of no mode.
int mgrs_mode_code(int mode);
// UtmConversionMode: N and S in place of latitude bands, for mode 1 only.
bool utm_north_south_flag(int mode);
// GarsConversionMode: the cell's centre, for mode 0 only.
bool gars_centre_flag(int mode);

} // namespace VexaRuntimeQt
