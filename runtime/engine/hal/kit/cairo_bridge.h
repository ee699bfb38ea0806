#pragma once

// The kit's own objects as Cairo sees them. Only the kit's sources include
// this (and through it Cairo).

#include "hal/kit/Bitmap.h"
#include "hal/kit/Colour.h"
#include "hal/kit/Matrix.h"
#include "hal/kit/Paint.h"

#include <cairo.h>

namespace Vexa_runtimecore::Kit {

// An image surface over the bitmap's own pixels, or null when the bitmap has
// no 32-bit pixels or Cairo refuses its size. The caller destroys it.
cairo_surface_t* surface_of(const Bitmap& bitmap);

// The affine part of the matrix.
cairo_matrix_t cairo_matrix_of(const Matrix& matrix);

// Sets a colour as Cairo's source, red and blue exchanged (see Canvas).
void set_source_colour(cairo_t* cairo, Colour colour);

// The pattern of a shader (a new reference), or null when it cannot be made.
cairo_pattern_t* pattern_of(const Shader& shader, Filter filter);

cairo_operator_t operator_of(Blend_mode mode);
cairo_filter_t filter_of(Filter filter);

} // namespace Vexa_runtimecore::Kit
