#pragma once

namespace VexaRuntimeQt {

// The drawing styles of the simple symbols and the marker angle alignment;
// each value is the engine's own code, passed through unchanged.

enum SimpleMarkerSymbolStyle : int {
    SimpleMarkerSymbolStyleCircle = 0,
    SimpleMarkerSymbolStyleCross = 1,
    SimpleMarkerSymbolStyleDiamond = 2,
    SimpleMarkerSymbolStyleSquare = 3,
    SimpleMarkerSymbolStyleX = 4,
    SimpleMarkerSymbolStyleTriangle = 5,
};

enum SimpleLineSymbolStyle : int {
    SimpleLineSymbolStyleDash = 0,
    SimpleLineSymbolStyleDashDot = 1,
    SimpleLineSymbolStyleDashDotDot = 2,
    SimpleLineSymbolStyleDot = 3,
    SimpleLineSymbolStyleNull = 4,
    SimpleLineSymbolStyleSolid = 5,
};

enum SimpleFillSymbolStyle : int {
    SimpleFillSymbolStyleBackwardDiagonal = 0,
    SimpleFillSymbolStyleCross = 1,
    SimpleFillSymbolStyleDiagonalCross = 2,
    SimpleFillSymbolStyleForwardDiagonal = 3,
    SimpleFillSymbolStyleHorizontal = 4,
    SimpleFillSymbolStyleNull = 5,
    SimpleFillSymbolStyleSolid = 6,
    SimpleFillSymbolStyleVertical = 7,
};

enum MarkerAngleAlignment : int {
    MarkerAngleAlignmentScreen = 0,
    MarkerAngleAlignmentNorth = 1,
};

} // namespace VexaRuntimeQt
