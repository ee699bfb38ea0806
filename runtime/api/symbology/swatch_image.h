#pragma once

#include <QColor>
#include <QImage>

namespace Vexa_runtimecore::Map_renderer {
class Symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Geometry;

// The engine's swatch of the symbol for the geometry's type, as a
// premultiplied ARGB32 image of width x height over the background colour
// (transparent when invalid), at the engine's default resolution. The image
// is filled with the background before anything is drawn, so it holds the
// background alone when the symbol or the geometry is empty or drawing
// fails. Null for a size the engine cannot draw. Never throws.
QImage swatch_image(Vexa_runtimecore::Map_renderer::Symbol* symbol, const Geometry& geometry, int width, int height,
    const QColor& background);

} // namespace VexaRuntimeQt
