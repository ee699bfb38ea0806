#pragma once

#include "cim_rasterizer/drawing/Font_description.h"
#include "cim_rasterizer/drawing/Marker_image.h"
#include "cim_rasterizer/drawing/Placement_record.h"
#include "cim_rasterizer/drawing/affine.h"
#include "cim_rasterizer/model/Text_style.h"
#include "geometry/base/Envelope_2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Fill_layer;
class Group_layer;
class Marker;
class Marker_layer;
class Overrides;
class Simple_marker;
class Stroke_layer;
class Symbol;
class Symbol_layer;
class Text_layer;
class Vector_marker;
class Picture_marker;
class Character_marker;

// Turns a symbol and a geometry into the primitive drawing calls of a back
// end: it owns the pipeline from geometry units to device pixels, the stacks
// nested symbols push, two image caches and the per-draw overrides. It never
// touches pixels; every back end derives from it. One thread at a time.
class Symbol_draw_helper
{
public:
    struct Symbol_frame
    {
        std::shared_ptr<Symbol> symbol;
        std::shared_ptr<Geometry::Geometry> geometry;
        // Empty until the layer loop needs it.
        Geometry::Envelope_2D extent;
    };

    Symbol_draw_helper() = default;
    Symbol_draw_helper(const Symbol_draw_helper&) = delete;
    Symbol_draw_helper& operator=(const Symbol_draw_helper&) = delete;
    virtual ~Symbol_draw_helper();

    virtual void draw_marker(const std::shared_ptr<Marker>& marker, Geometry::Point_2D anchor, const Matrix& matrix);
    virtual void fill_geometry(const Geometry::Geometry& geometry, std::uint32_t colour) = 0;
    // `width` in device pixels; cap and join are the stroke's codes.
    virtual void stroke_geometry(
        const Geometry::Geometry& geometry, double width, int cap_style, int join_style, std::uint32_t colour)
        = 0;
    virtual void begin_clip(const Geometry::Geometry& geometry);
    virtual void end_clip();
    // True where fill layers whose substitute is a texture fill are drawn
    // through the substitute.
    virtual bool draws_on_canvas() const;
    // True where stroke layers whose substitute carries a marker are drawn
    // through the substitute.
    virtual bool accepts_prepared_strokes() const;
    // `angle` in degrees; the tiling here does not turn.
    virtual void fill_with_picture(
        const std::shared_ptr<Geometry::Geometry>& area, const std::shared_ptr<Marker>& marker, double angle);
    virtual void stroke_with_marker(
        const std::shared_ptr<Geometry::Geometry>& line, const std::shared_ptr<Marker>& marker);
    // Four NaN here.
    virtual Geometry::Envelope_2D measure_text(
        const std::string& text, const Font_description& font, const Text_style& style);
    virtual void draw_text(const std::string& text, const Font_description& font, const Text_style& style,
        const Placement_record& placement)
        = 0;
    virtual void draw_marker_image(const std::shared_ptr<Marker_image>& image, const Placement_record& placement) = 0;
    // Empty here.
    virtual std::shared_ptr<Marker_image> rasterize_marker(const std::shared_ptr<Marker>& marker);
    virtual std::shared_ptr<Marker_image> rasterize_symbol(const std::shared_ptr<Symbol>& symbol);

    // The entry point for one feature or graphic.
    void draw_symbol(const std::shared_ptr<Symbol>& symbol, const std::shared_ptr<Geometry::Geometry>& geometry,
        const Overrides* overrides);
    // A symbol drawn without touching overrides.
    void draw_symbol_layers(const std::shared_ptr<Symbol>& symbol, const std::shared_ptr<Geometry::Geometry>& geometry);
    void draw_marker_at_origin(const std::shared_ptr<Marker>& marker);

    // Translate(offset) × Rotate(rotation) × Scale(scales), rebuilt when
    // device_dirty is set.
    const Matrix& device_transformation();
    // Device × 1/reference_scale × less the origin × placement × the top of
    // the transform stack: symbol space to device pixels.
    Matrix current_transformation();
    // Pushes top × matrix; the pusher pops the last entry.
    void push_transform(const Matrix& matrix);
    void pop_transform() { transform_stack.pop_back(); }

    std::shared_ptr<Marker_image> get_marker_image(const std::shared_ptr<Marker>& marker);
    std::shared_ptr<Marker_image> get_symbol_image(const std::shared_ptr<Symbol>& symbol);

    static Placement_record placement_for(Geometry::Point_2D anchor, const Matrix& matrix, double extra_angle);
    void draw_text_with(const std::string& text, const Font_description& font, const Text_style& style,
        Geometry::Point_2D anchor, const Matrix& matrix);

    // Replaces the texts, markers and marker rotations the source names,
    // recording what it replaced in `restore_list` when one is given; the
    // same walk with the restore list as source puts everything back.
    static void apply_overrides(const Symbol* symbol, const Overrides* source, Overrides* restore_list);
    // Divides an arrow's texture coordinate by the drawn arrow width.
    void prepare_geometry(const Symbol& symbol, Geometry::Geometry& geometry) const;

    bool image_mode = false;
    int draw_key = -1;
    std::vector<Matrix> transform_stack;
    double device_scale_x = 1.0;
    double device_scale_y = -1.0;
    double device_rotation = 0;
    double device_offset_x = 0;
    double device_offset_y = 0;
    bool device_dirty = true;
    Matrix device_matrix;
    double reference_scale = 1.0;
    double symbol_scale = 1.0;
    std::vector<double> distance_scales;
    std::vector<double> stroke_scales;
    Matrix placement_matrix;
    double origin_x = 0;
    double origin_y = 0;
    std::vector<Symbol_frame> frames;
    std::vector<Geometry::Point_2D> anchor_offsets;
    Geometry::Point_2D anchor { 0, 0 };
    std::vector<Matrix> group_matrices;
    std::unordered_map<const Marker*, std::shared_ptr<Marker_image>> marker_images;
    std::unordered_map<const Symbol*, std::shared_ptr<Marker_image>> symbol_images;
    double override_rotation = 0;
    int marker_depth = 0;

protected:
    double top_distance_scale() const { return distance_scales.empty() ? 1.0 : distance_scales.back(); }
    double top_stroke_scale() const { return stroke_scales.empty() ? 1.0 : stroke_scales.back(); }
    const Matrix& top_group_matrix() const;
    Geometry::Point_2D top_anchor_offset() const;
    // Rotate(override_rotation), or the identity without one.
    Matrix override_rotation_matrix() const;
    int depth() const { return static_cast<int>(frames.size()); }

private:
    // The layer loop and the layers by kind (symbol_layer_drawing.cpp).
    void run_layer_loop(const Symbol& symbol, const std::shared_ptr<Geometry::Geometry>& geometry);
    void draw_layer_with_effects(
        const std::shared_ptr<Symbol_layer>& layer, const std::shared_ptr<Geometry::Geometry>& geometry);
    void draw_layer(const std::shared_ptr<Symbol_layer>& layer, const std::shared_ptr<Geometry::Geometry>& geometry);
    void draw_fill_layer(Fill_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry);
    void draw_stroke_layer(Stroke_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry);
    void draw_marker_layer(Marker_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry);
    void draw_placed_markers(Marker_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry,
        const Geometry::Point_2D& offset, double f);
    void draw_text_layer(Text_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry);
    void draw_group_layer(Group_layer& layer, const std::shared_ptr<Geometry::Geometry>& geometry);
    // The marker kinds (marker_drawing.cpp).
    void draw_simple_marker(const Simple_marker& marker, double rho);
    void draw_vector_marker(const Vector_marker& marker, double rho);
    void draw_character_marker(const Character_marker& marker);
    void draw_picture_marker(const Picture_marker& marker, double rho, const Matrix& matrix);
    // Extents and alignment (layer_extents.cpp).
    Geometry::Envelope_2D layer_extent(Symbol_layer& layer);
    Geometry::Envelope_2D group_extent(Group_layer& layer);
    const Geometry::Envelope_2D& frame_extent();
    void align_layers(const Symbol& symbol);
};

} // namespace Vexa_runtimecore::Cim_rasterizer
