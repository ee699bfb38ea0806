#pragma once

namespace VexaRuntimeQt {

// The engine layer a graphics layer draws with: a canvas layer drawn as one
// picture (static), or a layer that rebuilds each graphic's drawing on its
// own (dynamic).
enum RenderingMode : int { RenderingModeStatic = 0, RenderingModeDynamic = 1 };

// Where markers of a graphics layer turn.
enum MarkerRotationMode : int { MarkerRotationModeAroundMarkerOrigin = 0, MarkerRotationModeAroundMarkerCenter = 1 };

} // namespace VexaRuntimeQt
