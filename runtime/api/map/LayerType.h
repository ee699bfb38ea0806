#pragma once

namespace VexaRuntimeQt {

// The kinds of public layers, as QML sees them.
enum LayerType : int {
    LayerTypeNoType = 0,
    LayerTypeTerrixLocalTiled = 1,
    LayerTypeTerrixTiledMapService = 2,
    LayerTypeTerrixDynamicMapService = 3,
    LayerTypeTerrixFeatureService = 4,
    LayerTypeFeature = 5,
    LayerTypeTerrixImageService = 6,
    LayerTypeGraphics = 7,
    LayerTypeGroup = 8,
    // The message group layer has no name of its own.
    LayerTypeWmsDynamicMapService = 10,
    LayerTypePosition = 13,
    LayerTypeOpenStreetMap = 14
};

// The message group layer's type.
constexpr int layer_type_message_group = 9;

enum LayerStatus : int {
    LayerStatusErrored = 0,
    LayerStatusInitializing = 1,
    LayerStatusInitialized = 2,
    LayerStatusUninitialized = 3
};

} // namespace VexaRuntimeQt
