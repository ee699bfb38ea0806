#pragma once

namespace VexaRuntimeQt {

// Which point of a GARS cell its text is read as.
enum GarsConversionMode : int {
    GarsConversionModeCenter = 0,
    GarsConversionModeLowerLeft = 1,
};

} // namespace VexaRuntimeQt
