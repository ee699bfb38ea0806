#pragma once

namespace VexaRuntimeQt {

// How the map follows the position display.
enum AutoPanMode : int {
    AutoPanModeOff = 0,
    AutoPanModeDefault = 1,
    AutoPanModeNavigation = 2,
    AutoPanModeCompass = 3,
};

} // namespace VexaRuntimeQt
