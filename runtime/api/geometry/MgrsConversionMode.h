#pragma once

namespace VexaRuntimeQt {

// How military-grid texts letter their 100 km squares.
enum MgrsConversionMode : int {
    MgrsConversionModeAutomatic = 0,
    MgrsConversionModeNewStyle = 1,
    MgrsConversionModeOldStyle = 2,
    MgrsConversionModeNewWith180InZone01 = 3,
    MgrsConversionModeOldWith180InZone01 = 4,
};

// The engine's conversion flags of a mode; -1 for a value outside 0 to 4.
int mgrs_mode_to_engine_flags(int mode);
// The mode of engine conversion flags; MgrsConversionModeAutomatic for flags
// of no other mode.
int mgrs_mode_from_engine_flags(int flags);

} // namespace VexaRuntimeQt
