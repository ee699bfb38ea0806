#pragma once

#include "hal/kit/Bitmap.h"
#include "hal/kit/Colour.h"
#include "hal/kit/Matrix.h"
#include "hal/kit/Paint.h"
#include "hal/kit/Path.h"
#include "hal/kit/Point.h"
#include "hal/kit/Rect.h"

#include <cstdint>
#include <vector>

struct _cairo;
struct _cairo_font_face;
struct _cairo_surface;

namespace Vexa_runtimecore::Kit {

// Draws into the pixels of a 32-bit bitmap through Cairo, which is handed the
// same memory. Cairo keeps blue in the low byte where the kit keeps red, so
// every colour and gradient stop is passed with red and blue exchanged;
// compositing treats the two alike and the bytes stay R, G, B, A.
//
// The matrix maps drawing units to pixels; save and restore cover the matrix
// and the clip. Every blend mode acts under the shape drawn only, the pixels
// around it keep their values (Cairo's own destination-in would clear them),
// except a shader drawn with destination-in, which Cairo clears around.
// Cairo's matrices are affine: under a perspective matrix paths are mapped
// point by point (curve control points included), bitmaps and shaders go
// through the matrix's affine part. A bitmap without 32-bit pixels gives a canvas that draws
// nothing. The bitmap must outlive the canvas.
class Canvas
{
public:
    explicit Canvas(Bitmap& bitmap);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Pushes the matrix and clip; returns the save count before the push
    // (1 on a new canvas), the count restore_to_count takes back to.
    int save();
    // Pops one save; a canvas with none left keeps its state.
    void restore();
    int save_count() const { return static_cast<int>(saved_matrices_.size()) + 1; }
    void restore_to_count(int count);

    void concat(const Matrix& matrix); // matrix acts first
    void set_matrix(const Matrix& matrix) { matrix_ = matrix; }
    const Matrix& matrix() const { return matrix_; }

    // Narrows the clip to its intersection with the shape (under the matrix).
    void clip_path(const Path& path, bool antialias = false);
    void clip_rect(const Rect& rect, bool antialias = false);

    void draw_path(const Path& path, const Paint& paint);
    void draw_rect(const Rect& rect, const Paint& paint);
    void draw_oval(const Rect& oval, const Paint& paint);
    // The bitmap with its top-left corner at (x, y), or mapped by `matrix`
    // (bitmap pixels to drawing units); samples beyond its edge hold the edge.
    // Without a paint: source-over, no filtering, fully opaque.
    void draw_bitmap(const Bitmap& bitmap, float x, float y, const Paint* paint);
    void draw_bitmap(const Bitmap& bitmap, const Matrix& matrix, const Paint* paint);
    // Glyphs of the paint's typeface at its text size, filled or stroked as
    // the paint says: each at its own baseline position, or the run from one
    // origin with the typeface's advances. Nothing without a typeface; under
    // a perspective matrix its affine part places them.
    void draw_glyphs(const std::uint16_t* glyphs, int count, const Point* positions, const Paint& paint);
    void draw_glyphs(const std::uint16_t* glyphs, int count, Point origin, const Paint& paint);
    // Every pixel inside the clip replaced by the colour.
    void clear(Colour colour);

    // The pixel size of the bitmap drawn into; 0 and 0 for a canvas that
    // draws nothing.
    int device_width() const;
    int device_height() const;

private:
    void use_matrix(const Matrix& matrix);
    void append_path(const Path& path);
    void use_paint(const Paint& paint);
    void drop_source();
    // The matrix, the paint's font and the paint for a glyph run.
    void use_glyph_paint(const Paint& paint);

    // The font the last glyph run set on Cairo's state; `known` false when
    // none is known to be set.
    struct Glyph_font
    {
        const _cairo_font_face* face = nullptr;
        float size = 0;
        bool antialias = false;
        bool known = false;
        bool operator==(const Glyph_font& other) const
        {
            return known && other.known && face == other.face && size == other.size && antialias == other.antialias;
        }
    };

    _cairo* cairo_ = nullptr;
    _cairo_surface* surface_ = nullptr;
    Matrix matrix_;
    std::vector<Matrix> saved_matrices_;
    Glyph_font glyph_font_;
};

} // namespace Vexa_runtimecore::Kit
