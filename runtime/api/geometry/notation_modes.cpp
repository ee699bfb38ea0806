/*
 * Plain integer checks turn the public notation modes into engine switches; a number that matches
 * no mode ends as 0 or false, never as an error.
 */
#include "geometry/notation_modes.h"

#include "geometry/GarsConversionMode.h"
#include "geometry/MgrsConversionMode.h"
#include "geometry/UtmConversionMode.h"

namespace VexaRuntimeQt {

int mgrs_mode_code(int mode)
{
    const int code = mgrs_mode_to_engine_flags(mode);
    return code < 0 ? 0 : code;
}

bool utm_north_south_flag(int mode)
{
    return mode == UtmConversionModeUseNorthSouthLatitudeIndicators;
}

bool gars_centre_flag(int mode)
{
    return mode == GarsConversionModeCenter;
}

} // namespace VexaRuntimeQt
