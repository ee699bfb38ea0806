#pragma once

namespace VexaRuntimeQt {

// How UTM texts name the latitude: by band letters, or by N and S.
enum UtmConversionMode : int {
    UtmConversionModeNoMode = 0,
    UtmConversionModeUseNorthSouthLatitudeIndicators = 1,
};

} // namespace VexaRuntimeQt
