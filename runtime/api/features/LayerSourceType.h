#pragma once

namespace VexaRuntimeQt {

// Where a dynamic sub-layer takes its features from.
enum LayerSourceType : int { LayerSourceTypeNoType = 0, LayerSourceTypeDataLayer = 1, LayerSourceTypeMapLayer = 2 };

} // namespace VexaRuntimeQt
