#pragma once

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effects;
class Symbol;
class Symbol_layer;

// Whether a symbol can draw a geometry of the type (point 513, polyline
// 25607, polygon 27656): what the type becomes through the symbol's
// effects must suit every layer. The writer names a symbol built in code
// after the first type it fits.
bool symbol_fits_geometry(const Symbol& symbol, int geometry_type);
bool layer_fits_geometry(const Symbol_layer& layer, int geometry_type);
// The type an effect of the code makes of the type; 0 when it cannot take it.
int effect_output_type(int effect_code, int geometry_type);
// The type after the effects in list order; 0 when one cannot take it.
int effects_output_type(const Geometric_effects& effects, int geometry_type);

} // namespace Vexa_runtimecore::Cim_rasterizer
