#pragma once

#include "hal/kit/Colour.h"
#include "hal/kit/Shader.h"
#include "hal/kit/Typeface.h"

#include <memory>

namespace Vexa_runtimecore::Kit {

enum class Cap { butt, round, square };
enum class Join { miter, round, bevel };
enum class Blend_mode { source_over, source, clear, destination_in, destination_out };
enum class Filter { nearest, bilinear };

// How a canvas draws: style, colour or shader, stroke geometry, blending and
// bitmap filtering.
class Paint
{
public:
    enum class Style { fill, stroke, stroke_and_fill };

    Style style() const { return style_; }
    void set_style(Style style) { style_ = style; }
    Colour colour() const { return colour_; }
    void set_colour(Colour colour) { colour_ = colour; }
    bool antialias() const { return antialias_; }
    void set_antialias(bool antialias) { antialias_ = antialias; }
    // 0 is a hairline: one pixel wide whatever the matrix.
    float stroke_width() const { return stroke_width_; }
    void set_stroke_width(float width) { stroke_width_ = width < 0 ? 0 : width; }
    Cap stroke_cap() const { return cap_; }
    void set_stroke_cap(Cap cap) { cap_ = cap; }
    Join stroke_join() const { return join_; }
    void set_stroke_join(Join join) { join_ = join; }
    float miter_limit() const { return miter_limit_; }
    void set_miter_limit(float limit) { miter_limit_ = limit; }
    Blend_mode blend_mode() const { return blend_mode_; }
    void set_blend_mode(Blend_mode mode) { blend_mode_ = mode; }
    Filter filter() const { return filter_; }
    void set_filter(Filter filter) { filter_ = filter; }
    // Takes the colour's place (its alpha still scales bitmaps drawn with
    // this paint); null draws with the colour.
    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    void set_shader(std::shared_ptr<const Shader> shader) { shader_ = std::move(shader); }
    // The face and pixel size glyphs are drawn with; null draws no glyphs.
    const std::shared_ptr<const Typeface>& typeface() const { return typeface_; }
    void set_typeface(std::shared_ptr<const Typeface> typeface) { typeface_ = std::move(typeface); }
    float text_size() const { return text_size_; }
    void set_text_size(float size) { text_size_ = size; }

    // Back to the defaults: opaque black fill, antialiased, hairline, butt
    // caps, miter joins with limit 4, source-over, nearest filtering, no
    // typeface, text size 12.
    void reset() { *this = Paint(); }

private:
    Style style_ = Style::fill;
    Colour colour_ = 0xff000000;
    bool antialias_ = true;
    float stroke_width_ = 0;
    Cap cap_ = Cap::butt;
    Join join_ = Join::miter;
    float miter_limit_ = 4;
    Blend_mode blend_mode_ = Blend_mode::source_over;
    Filter filter_ = Filter::nearest;
    std::shared_ptr<const Shader> shader_;
    std::shared_ptr<const Typeface> typeface_;
    float text_size_ = 12;
};

} // namespace Vexa_runtimecore::Kit
