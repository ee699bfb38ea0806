#pragma once

#include "map_renderer/symbols/Color.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {
class Picture_marker;
class Symbol;
class Texture_pattern;
} // namespace Vexa_runtimecore::Cim_rasterizer

namespace Vexa_runtimecore::HAL {
class Image_ARGB_32;
} // namespace Vexa_runtimecore::HAL

// The symbol layers the simple symbols become. A colour whose alpha is 0
// counts as absent and adds nothing. Sizes and widths are points.
namespace Vexa_runtimecore::Map_renderer {

// The solid styles in the simple fill's and line's numbering.
inline constexpr int solid_fill_style = 6;
inline constexpr int solid_line_style = 5;

// Fill styles as the simple fill numbers them: 6 solid, 5 null, the rest
// hatches in a 7.5-point cell.
void add_fill_layer(Color color, Cim_rasterizer::Symbol& symbol, int fill_style);
// Line styles as the simple line numbers them: 5 solid, 4 null, the rest
// dashes whose template scales with the width.
void add_line_layer(Color color, Cim_rasterizer::Symbol& symbol, int line_style, double width);
// One marker layer holding a vector marker of the style's shape (simple
// marker numbering) filled with `color` and stroked by the outline at most a
// third of the size wide; a default simple marker for a size not above 0.
std::shared_ptr<Cim_rasterizer::Symbol> simple_marker_to_cim(int style, double size, Color color, int outline_style,
    Color outline_color, double outline_width, double angle, double xoffset, double yoffset);

// The picture stretched to width × height points (size = height, the
// aspect made up by the x scale); null unless the picture has pixels and
// both sides are above 0. The opacity is carried with the marker.
std::shared_ptr<Cim_rasterizer::Picture_marker> make_picture_marker(const std::shared_ptr<HAL::Image_ARGB_32>& image,
    double width, double height, double xanchor, double yanchor, double angle, double xoffset, double yoffset,
    int opacity);
// One marker layer holding that picture marker; null without one.
std::shared_ptr<Cim_rasterizer::Symbol> picture_marker_to_cim(const std::shared_ptr<HAL::Image_ARGB_32>& image,
    double width, double height, double xanchor, double yanchor, double angle, double xoffset, double yoffset,
    int opacity);
// The picture repeated in tiles of width × height points; null like the
// picture marker.
std::shared_ptr<Cim_rasterizer::Texture_pattern> make_picture_fill_pattern(
    int opacity, double width, double height, const std::shared_ptr<HAL::Image_ARGB_32>& image);
// A fill layer of the pattern; nothing without one.
void add_pattern_fill_layer(Cim_rasterizer::Symbol& symbol, std::shared_ptr<Cim_rasterizer::Texture_pattern> pattern);

// Halves rounded away from zero, then truncated; NaN gives 0 and values
// beyond int's range its nearest limit.
int round_half_away(double x);

} // namespace Vexa_runtimecore::Map_renderer
