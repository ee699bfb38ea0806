#pragma once

#include "geometry/base/Envelope_2D.h"

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Symbol;

// The extent of a symbol drawn on a geometry, in points. Measuring draws the
// symbol, which the drawing packages above the model do: the envelope
// drawing helper registers its measure here, and until one is registered a
// symbol measures as the empty envelope.
using Symbol_envelope_measure = Geometry::Envelope_2D (*)(const Symbol& symbol, const Geometry::Geometry& geometry);

void set_symbol_envelope_measure(Symbol_envelope_measure measure);
Geometry::Envelope_2D measure_symbol_envelope(const Symbol& symbol, const Geometry::Geometry& geometry);

} // namespace Vexa_runtimecore::Cim_rasterizer
