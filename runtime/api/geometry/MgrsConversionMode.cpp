/*
 * Translates between modes and engine flags through one table, in which an entry's position is its
 * mode.
 */
#include "geometry/MgrsConversionMode.h"

namespace VexaRuntimeQt {

namespace {

// Indexed by mode.
constexpr int engine_flags[] = { 0, 0x100, 0x200, 0x1100, 0x1200 };
constexpr int mode_count = int(sizeof engine_flags / sizeof engine_flags[0]);

} // namespace

int mgrs_mode_to_engine_flags(int mode)
{
    return mode >= 0 && mode < mode_count ? engine_flags[mode] : -1;
}

int mgrs_mode_from_engine_flags(int flags)
{
    // Starts at 1 because flags of 0 reach the fallback below, which is mode 0 as well.
    for (int mode = 1; mode < mode_count; ++mode) {
        if (engine_flags[mode] == flags)
            return mode;
    }
    return MgrsConversionModeAutomatic;
}

} // namespace VexaRuntimeQt
