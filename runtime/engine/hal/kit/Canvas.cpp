#include "hal/kit/Canvas.h"

#include "hal/kit/Typeface.h"
#include "hal/kit/cairo_bridge.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Vexa_runtimecore::Kit {

namespace {

cairo_line_cap_t cap_of(Cap cap)
{
    switch (cap) {
    case Cap::round:
        return CAIRO_LINE_CAP_ROUND;
    case Cap::square:
        return CAIRO_LINE_CAP_SQUARE;
    case Cap::butt:
        break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t join_of(Join join)
{
    switch (join) {
    case Join::round:
        return CAIRO_LINE_JOIN_ROUND;
    case Join::bevel:
        return CAIRO_LINE_JOIN_BEVEL;
    case Join::miter:
        break;
    }
    return CAIRO_LINE_JOIN_MITER;
}

cairo_antialias_t antialias_of(bool antialias)
{
    return antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE;
}

// Unhinted outlines at fractional positions, as the typeface measures,
// antialiased in grey or not at all. Made once and only read after.
const cairo_font_options_t* glyph_options(bool antialias)
{
    static cairo_font_options_t* const options[2]
        = { [] {
               cairo_font_options_t* made = cairo_font_options_create();
               cairo_font_options_set_hint_style(made, CAIRO_HINT_STYLE_NONE);
               cairo_font_options_set_hint_metrics(made, CAIRO_HINT_METRICS_OFF);
               cairo_font_options_set_antialias(made, CAIRO_ANTIALIAS_NONE);
               return made;
           }(),
              [] {
                  cairo_font_options_t* made = cairo_font_options_create();
                  cairo_font_options_set_hint_style(made, CAIRO_HINT_STYLE_NONE);
                  cairo_font_options_set_hint_metrics(made, CAIRO_HINT_METRICS_OFF);
                  cairo_font_options_set_antialias(made, CAIRO_ANTIALIAS_GRAY);
                  return made;
              }() };
    return options[antialias ? 1 : 0];
}

// Fills or strokes the run as the paint says.
void paint_run(cairo_t* cairo, const cairo_glyph_t* run, int count, const Paint& paint)
{
    if (paint.style() == Paint::Style::fill) {
        cairo_show_glyphs(cairo, run, count);
        return;
    }
    cairo_new_path(cairo);
    cairo_glyph_path(cairo, run, count);
    if (paint.style() == Paint::Style::stroke_and_fill)
        cairo_fill_preserve(cairo);
    cairo_set_line_cap(cairo, cap_of(paint.stroke_cap()));
    cairo_set_line_join(cairo, join_of(paint.stroke_join()));
    cairo_set_miter_limit(cairo, paint.miter_limit());
    cairo_set_line_width(cairo, paint.stroke_width() == 0 ? 1 : paint.stroke_width());
    cairo_stroke(cairo);
}

// The glyphs, positions or advances of a run, on the stack up to 64 of them.
template <typename T>
class Run_buffer
{
public:
    explicit Run_buffer(int count)
    {
        if (count > inline_count)
            heap_.resize(static_cast<std::size_t>(count));
        data_ = heap_.empty() ? inline_.data() : heap_.data();
    }
    Run_buffer(const Run_buffer&) = delete;
    Run_buffer& operator=(const Run_buffer&) = delete;

    T* data() { return data_; }
    T& operator[](int i) { return data_[i]; }

private:
    static constexpr int inline_count = 64;
    std::array<T, inline_count> inline_;
    std::vector<T> heap_;
    T* data_ = nullptr;
};

} // namespace

Canvas::Canvas(Bitmap& bitmap)
    : surface_(surface_of(bitmap))
{
    if (surface_ == nullptr)
        return;
    cairo_ = cairo_create(surface_);
    if (cairo_status(cairo_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cairo_);
        cairo_ = nullptr;
    }
}

Canvas::~Canvas()
{
    if (cairo_ != nullptr)
        cairo_destroy(cairo_);
    if (surface_ != nullptr) {
        cairo_surface_flush(surface_);
        cairo_surface_destroy(surface_);
    }
}

int Canvas::save()
{
    const int count = save_count();
    saved_matrices_.push_back(matrix_);
    if (cairo_ != nullptr)
        cairo_save(cairo_);
    return count;
}

void Canvas::restore()
{
    if (saved_matrices_.empty())
        return;
    matrix_ = saved_matrices_.back();
    saved_matrices_.pop_back();
    if (cairo_ != nullptr)
        cairo_restore(cairo_);
    // Cairo's restored state may hold another font.
    glyph_font_ = Glyph_font();
}

void Canvas::restore_to_count(int count)
{
    while (save_count() > count && save_count() > 1)
        restore();
}

void Canvas::concat(const Matrix& matrix)
{
    matrix_.pre_concat(matrix);
}

void Canvas::use_matrix(const Matrix& matrix)
{
    const cairo_matrix_t m = cairo_matrix_of(matrix);
    cairo_set_matrix(cairo_, &m);
}

void Canvas::append_path(const Path& path)
{
    // Cairo's matrices are affine: under a perspective matrix the points are
    // mapped here and Cairo draws in pixels.
    const bool mapped = matrix_.has_perspective();
    use_matrix(mapped ? Matrix() : matrix_);
    cairo_new_path(cairo_);
    const auto at = [&](std::size_t i) { return mapped ? matrix_.map_point(path.points()[i]) : path.points()[i]; };
    std::size_t i = 0;
    Point current;
    for (const Path::Verb verb : path.verbs()) {
        switch (verb) {
        case Path::Verb::move:
            current = at(i++);
            cairo_move_to(cairo_, current.x, current.y);
            break;
        case Path::Verb::line:
            current = at(i++);
            cairo_line_to(cairo_, current.x, current.y);
            break;
        case Path::Verb::quad: {
            // The cubic with the same curve: control points two thirds of
            // the way to the quadratic's.
            const Point c = at(i++);
            const Point end = at(i++);
            cairo_curve_to(cairo_, current.x + 2.0 / 3 * (c.x - current.x), current.y + 2.0 / 3 * (c.y - current.y),
                end.x + 2.0 / 3 * (c.x - end.x), end.y + 2.0 / 3 * (c.y - end.y), end.x, end.y);
            current = end;
            break;
        }
        case Path::Verb::cubic: {
            const Point c1 = at(i++);
            const Point c2 = at(i++);
            current = at(i++);
            cairo_curve_to(cairo_, c1.x, c1.y, c2.x, c2.y, current.x, current.y);
            break;
        }
        case Path::Verb::close:
            cairo_close_path(cairo_);
            break;
        }
    }
    cairo_set_fill_rule(
        cairo_, path.fill_type() == Fill_type::even_odd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

void Canvas::use_paint(const Paint& paint)
{
    cairo_set_operator(cairo_, operator_of(paint.blend_mode()));
    cairo_set_antialias(cairo_, antialias_of(paint.antialias()));
    cairo_pattern_t* pattern = paint.shader() ? pattern_of(*paint.shader(), paint.filter()) : nullptr;
    if (pattern != nullptr) {
        cairo_set_source(cairo_, pattern);
        cairo_pattern_destroy(pattern);
    } else if (paint.blend_mode() == Blend_mode::destination_in) {
        // Cairo's destination-in also clears everything outside the shape.
        // Under coverage c a colour of alpha a keeps d × (1 - c (1 - a)):
        // destination-out of alpha 1 - a, which leaves the rest alone.
        cairo_set_operator(cairo_, CAIRO_OPERATOR_DEST_OUT);
        set_source_colour(cairo_, (paint.colour() & 0x00ffffffu) | (0xffu - alpha_of(paint.colour())) << 24);
    } else {
        set_source_colour(cairo_, paint.colour());
    }
}

void Canvas::drop_source()
{
    // The source may hold a bitmap's surface; nothing of it stays behind.
    cairo_set_source_rgb(cairo_, 0, 0, 0);
    cairo_set_operator(cairo_, CAIRO_OPERATOR_OVER);
}

void Canvas::clip_path(const Path& path, bool antialias)
{
    if (cairo_ == nullptr)
        return;
    append_path(path);
    cairo_set_antialias(cairo_, antialias_of(antialias));
    cairo_clip(cairo_);
}

void Canvas::clip_rect(const Rect& rect, bool antialias)
{
    Path path;
    path.add_rect(rect);
    clip_path(path, antialias);
}

void Canvas::draw_path(const Path& path, const Paint& paint)
{
    if (cairo_ == nullptr || path.is_empty())
        return;
    append_path(path);
    use_paint(paint);
    // A pattern's coordinates are read under the matrix of the moment it is
    // used: the drawing units, except when points were mapped here.
    if (paint.style() != Paint::Style::stroke)
        paint.style() == Paint::Style::fill ? cairo_fill(cairo_) : cairo_fill_preserve(cairo_);
    if (paint.style() != Paint::Style::fill) {
        cairo_set_line_cap(cairo_, cap_of(paint.stroke_cap()));
        cairo_set_line_join(cairo_, join_of(paint.stroke_join()));
        cairo_set_miter_limit(cairo_, paint.miter_limit());
        if (paint.stroke_width() == 0) {
            // A hairline is one pixel wide whatever the matrix.
            cairo_identity_matrix(cairo_);
            cairo_set_line_width(cairo_, 1);
        } else {
            cairo_set_line_width(cairo_, paint.stroke_width());
        }
        cairo_stroke(cairo_);
    }
    // A plain colour stays set: the next path of the same colour then
    // reuses Cairo's pattern instead of making one per path.
    if (paint.shader())
        drop_source();
}

void Canvas::draw_rect(const Rect& rect, const Paint& paint)
{
    Path path;
    path.add_rect(rect);
    draw_path(path, paint);
}

void Canvas::draw_oval(const Rect& oval, const Paint& paint)
{
    Path path;
    path.add_oval(oval);
    draw_path(path, paint);
}

void Canvas::draw_bitmap(const Bitmap& bitmap, float x, float y, const Paint* paint)
{
    draw_bitmap(bitmap, Matrix::translate(x, y), paint);
}

void Canvas::draw_bitmap(const Bitmap& bitmap, const Matrix& matrix, const Paint* paint)
{
    if (cairo_ == nullptr)
        return;
    cairo_surface_t* source = surface_of(bitmap);
    if (source == nullptr)
        return;
    const Paint plain;
    const Paint& used = paint != nullptr ? *paint : plain;
    cairo_save(cairo_);
    use_matrix(matrix_ * matrix);
    cairo_set_operator(cairo_, operator_of(used.blend_mode()));
    cairo_set_antialias(cairo_, antialias_of(used.antialias()));
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
    cairo_pattern_set_filter(pattern, filter_of(used.filter()));
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cairo_, pattern);
    cairo_pattern_destroy(pattern);
    // Painting through a clip of the bitmap's outline keeps every blend mode
    // inside it (Cairo's destination-in would clear the rest of the canvas).
    cairo_rectangle(cairo_, 0, 0, bitmap.width(), bitmap.height());
    cairo_clip(cairo_);
    const std::uint8_t alpha = paint != nullptr ? alpha_of(paint->colour()) : 255;
    cairo_paint_with_alpha(cairo_, alpha / 255.0);
    cairo_restore(cairo_);
    cairo_surface_destroy(source);
}

void Canvas::draw_glyphs(const std::uint16_t* glyphs, int count, const Point* positions, const Paint& paint)
{
    if (cairo_ == nullptr || glyphs == nullptr || positions == nullptr || count <= 0 || !paint.typeface())
        return;
    Run_buffer<cairo_glyph_t> run(count);
    for (int i = 0; i < count; ++i)
        run[i] = { glyphs[i], positions[i].x, positions[i].y };
    use_glyph_paint(paint);
    paint_run(cairo_, run.data(), count, paint);
    // As after a path: a plain colour stays set, a shader's pattern goes.
    if (paint.shader())
        drop_source();
}

void Canvas::draw_glyphs(const std::uint16_t* glyphs, int count, Point origin, const Paint& paint)
{
    if (cairo_ == nullptr || glyphs == nullptr || count <= 0 || !paint.typeface())
        return;
    Run_buffer<float> advances(count);
    paint.typeface()->advances(glyphs, count, paint.text_size(), advances.data());
    Run_buffer<Point> positions(count);
    float x = origin.x;
    for (int i = 0; i < count; ++i) {
        positions[i] = { x, origin.y };
        x += advances[i];
    }
    draw_glyphs(glyphs, count, positions.data(), paint);
}

void Canvas::use_glyph_paint(const Paint& paint)
{
    // The font stays set after the run: nothing else the canvas draws reads
    // it, and Cairo keeps its scaled font while face, size, options and
    // matrix stay the same, instead of looking it up again for every run.
    use_matrix(matrix_);
    // Setting the size drops Cairo's scaled font even when it does not
    // change it: the font is set only when the paint asks for another.
    const _cairo_font_face* face = paint.typeface()->cairo_face();
    const Glyph_font wanted { face, paint.text_size(), paint.antialias(), true };
    if (!(glyph_font_ == wanted)) {
        cairo_set_font_face(cairo_, paint.typeface()->cairo_face());
        cairo_set_font_size(cairo_, paint.text_size());
        cairo_set_font_options(cairo_, glyph_options(paint.antialias()));
        glyph_font_ = wanted;
    }
    use_paint(paint);
}

void Canvas::clear(Colour colour)
{
    if (cairo_ == nullptr)
        return;
    cairo_save(cairo_);
    cairo_set_operator(cairo_, CAIRO_OPERATOR_SOURCE);
    set_source_colour(cairo_, colour);
    cairo_paint(cairo_);
    cairo_restore(cairo_);
}

int Canvas::device_width() const
{
    return cairo_ != nullptr ? cairo_image_surface_get_width(surface_) : 0;
}

int Canvas::device_height() const
{
    return cairo_ != nullptr ? cairo_image_surface_get_height(surface_) : 0;
}

} // namespace Vexa_runtimecore::Kit
