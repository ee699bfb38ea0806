/*
 * Turns the kit's bitmaps, matrices, colours, shaders and drawing modes into their Cairo
 * counterparts. A shader's pattern draws on most of the other conversions: gradients add their
 * stops, and images wrap the bitmap's pixels and invert the local matrix. Bitmap bytes go to Cairo
 * unchanged, while colours have red and blue exchanged, so both must keep to the same channel
 * order.
 */
#include "hal/kit/cairo_bridge.h"

namespace Vexa_runtimecore::Kit {

namespace {

cairo_extend_t extend_of(Tile_mode tile)
{
    switch (tile) {
    case Tile_mode::repeat:
        return CAIRO_EXTEND_REPEAT;
    case Tile_mode::mirror:
        return CAIRO_EXTEND_REFLECT;
    case Tile_mode::clamp:
        break;
    }
    return CAIRO_EXTEND_PAD;
}

void add_stops(cairo_pattern_t* pattern, const Shader& shader)
{
    // The stops are indexed by colour, which relies on the shader holding one position for each.
    for (std::size_t i = 0; i < shader.colours().size(); ++i) {
        const Colour c = shader.colours()[i];
        cairo_pattern_add_color_stop_rgba(pattern, shader.positions()[i], blue_of(c) / 255.0, green_of(c) / 255.0,
            red_of(c) / 255.0, alpha_of(c) / 255.0);
    }
}

} // namespace

// The surface borrows the pixels without copying them, so the bitmap must outlive it and any
// pattern made from it.
cairo_surface_t* surface_of(const Bitmap& bitmap)
{
    if (!bitmap.has_pixels() || bitmap.format() != Pixel_format::argb_32)
        return nullptr;
    // Cairo reads and writes through the pointer; a const bitmap is only ever
    // a source.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(const_cast<std::uint8_t*>(bitmap.pixels()),
        CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(), bitmap.row_bytes());
    // Cairo returns an error surface rather than null, and callers here test for null.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

cairo_matrix_t cairo_matrix_of(const Matrix& m)
{
    cairo_matrix_t result;
    // Cairo takes the coefficients column by column (xx, yx, xy, yy), which is why skew_y comes
    // before skew_x.
    cairo_matrix_init(&result, m[Matrix::scale_x], m[Matrix::skew_y], m[Matrix::skew_x], m[Matrix::scale_y],
        m[Matrix::trans_x], m[Matrix::trans_y]);
    return result;
}

void set_source_colour(cairo_t* cairo, Colour colour)
{
    cairo_set_source_rgba(
        cairo, blue_of(colour) / 255.0, green_of(colour) / 255.0, red_of(colour) / 255.0, alpha_of(colour) / 255.0);
}

cairo_pattern_t* pattern_of(const Shader& shader, Filter filter)
{
    cairo_pattern_t* pattern = nullptr;
    switch (shader.kind()) {
    case Shader::Kind::linear_gradient:
        pattern = cairo_pattern_create_linear(shader.start().x, shader.start().y, shader.end().x, shader.end().y);
        add_stops(pattern, shader);
        break;
    case Shader::Kind::radial_gradient:
        // The inner circle has radius 0 at the same centre, so position 0 falls on the centre and
        // position 1 on the outer circle.
        pattern = cairo_pattern_create_radial(
            shader.start().x, shader.start().y, 0, shader.start().x, shader.start().y, shader.radius());
        add_stops(pattern, shader);
        break;
    case Shader::Kind::image: {
        Matrix inverse;
        // The local matrix leads from bitmap to drawing and Cairo wants the way back, so a matrix
        // without an inverse gives no pattern.
        if (!shader.local_matrix().invert(inverse))
            return nullptr;
        cairo_surface_t* surface = surface_of(*shader.bitmap());
        if (surface == nullptr)
            return nullptr;
        pattern = cairo_pattern_create_for_surface(surface);
        // The pattern holds its own reference to the surface; dropping this one leaves the pattern
        // to free it.
        cairo_surface_destroy(surface);
        // Cairo's pattern matrix maps drawing units to the bitmap's pixels.
        const cairo_matrix_t to_pixels = cairo_matrix_of(inverse);
        cairo_pattern_set_matrix(pattern, &to_pixels);
        cairo_pattern_set_filter(pattern, filter_of(filter));
        break;
    }
    }
    cairo_pattern_set_extend(pattern, extend_of(shader.tile_x()));
    return pattern;
}

cairo_operator_t operator_of(Blend_mode mode)
{
    switch (mode) {
    case Blend_mode::source:
        return CAIRO_OPERATOR_SOURCE;
    case Blend_mode::clear:
        return CAIRO_OPERATOR_CLEAR;
    case Blend_mode::destination_in:
        return CAIRO_OPERATOR_DEST_IN;
    case Blend_mode::destination_out:
        return CAIRO_OPERATOR_DEST_OUT;
    case Blend_mode::source_over:
        break;
    }
    // Source-over leaves the switch by break and gets its operator here.
    return CAIRO_OPERATOR_OVER;
}

cairo_filter_t filter_of(Filter filter)
{
    return filter == Filter::bilinear ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST;
}

} // namespace Vexa_runtimecore::Kit
