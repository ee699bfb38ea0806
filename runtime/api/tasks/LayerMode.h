#pragma once

namespace VexaRuntimeQt {

// Which layers of a map service an identify request searches.
enum LayerMode : int {
    LayerModeAllLayers = 0,
    LayerModeVisibleLayers = 1,
    LayerModeTopMostLayer = 2,
};

} // namespace VexaRuntimeQt
