#pragma once

#include "map_renderer/sequences/Sort_key.h"
#include "map_renderer/textures/Glyph_key.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Area_sequence;
struct Font_description;
class CIM_symbol;
class Fill_symbol;
class Graphic_buffer;
class Line_sequence;
class Multi_sequence;
class Picture_fill_symbol;
class Picture_marker_symbol;
class Simple_fill_symbol;
class Simple_line_symbol;
class Simple_marker_symbol;
class Symbol;
class Symbol_image;
class Text_sequence;
class Text_symbol;
class Texture_glyph;
class Textures_manager;

// Turns one symbol on one geometry into the draw sequences of a graphic
// buffer, their glyphs taken from the textures manager of the buffer's
// owner. Keeps no state that changes; one graphics layer uses it at a time.
class Sequence_factory
{
public:
    // frame_width: the width of one world copy, 0 or less without
    // wrap-around; resolution: map units per pixel of joined lines;
    // build_all 0 builds line sequences only.
    static std::shared_ptr<Sequence_factory> create(
        std::shared_ptr<Graphic_buffer> buffer, double frame_width, double resolution, int build_all);

    // By the symbol's type code; an empty pointer for a geometry the symbol
    // does not draw. Throws Internal_error_exception "Uknown symbol type"
    // for a code the factory does not know. `angle` in degrees, the offsets
    // in points; `selected` draws lines joined and gives fills without an
    // outline the thin default outline.
    std::shared_ptr<Multi_sequence> create_sequences(const std::shared_ptr<Symbol>& symbol,
        const std::shared_ptr<Geometry::Geometry>& geometry, const Sort_key& draw_key, float angle, int pick_id,
        double offset_x, double offset_y, bool selected) const;

    // The line of a simple line symbol (its colour already in device order),
    // or null for a geometry it does not draw or a width of no pixels. Paths
    // are joined when selected or wide (solid, or wider than 1.5 points),
    // unless every part has at most two points; thin lines in a style other
    // than solid are marked as drawing no outline.
    std::shared_ptr<Line_sequence> create_line_sequence(const Simple_line_symbol& symbol,
        const std::shared_ptr<Geometry::Geometry>& geometry, std::uint32_t device_colour, const Sort_key& draw_key,
        int pick_id, bool selected) const;
    // A grid renderer's line: in the symbol's colour, not picked, not
    // selected.
    std::shared_ptr<Line_sequence> create_grid_line_sequence(const Simple_line_symbol& symbol,
        const std::shared_ptr<Geometry::Geometry>& geometry, const Sort_key& draw_key) const;

    // A text symbol (260) as one label image at every anchor, with centre
    // placement (one anchor at the envelope centre of a line or polygon);
    // any other text glyph by glyph from the glyph atlases, the border pass
    // below the text, a new sequence one sub-order up wherever the atlas or
    // the colour's alpha changes. Empty with build all 0, null for a
    // geometry texts do not draw on. `angle` in degrees, the offsets in
    // points. Throws Internal_error_exception "Failed to rasterize glyph"
    // for a text or glyph that gives no image.
    std::shared_ptr<Multi_sequence> create_text_sequences(Text_symbol& symbol,
        const std::shared_ptr<Geometry::Geometry>& geometry, const Sort_key& draw_key, float angle, int pick_id,
        double offset_x, double offset_y) const;

    // The 16-byte texture keys, bytes 0-1 the symbol type code.
    static Glyph_key simple_marker_texture_key(const Simple_marker_symbol& marker);
    // The key of the picture marker that owns the symbol image; throws
    // Internal_error_exception "Uknown symbol type" for another owner.
    static Glyph_key picture_texture_key(const Symbol_image& image);
    // MD5 of 1026, the URL or else the picture's digest, and the pixel size.
    static Glyph_key picture_fill_texture_key(const Picture_fill_symbol& fill);
    static Glyph_key cim_texture_key(const std::string& text);
    // 260 and the symbol's serial number: one label image per symbol object.
    static Glyph_key text_texture_key(const Text_symbol& text);
    // One glyph of a texture font: the symbol type, the font's name hash and
    // packed key, the pass kind (262 text, 263 border), the glyph number and
    // the border width in whole pixels.
    static Glyph_key glyph_texture_key(
        int symbol_type, const Font_description& font, int pass_kind, std::uint32_t glyph, int border_pixels);

    // Into (-180, 180] by whole turns; a non-finite angle is 0.
    static double normalize_angle(double degrees);

    const std::shared_ptr<Graphic_buffer>& buffer() const { return buffer_; }
    double frame_width() const { return frame_width_; }
    double resolution() const { return resolution_; }
    int build_all() const { return build_all_; }

private:
    Sequence_factory(std::shared_ptr<Graphic_buffer> buffer, double frame_width, double resolution, int build_all);

    // What a marker or text builder takes of a create_sequences call.
    struct Anchor_call
    {
        const std::shared_ptr<Geometry::Geometry>& geometry;
        const Sort_key& draw_key;
        float angle;
        int pick_id;
        double offset_x;
        double offset_y;
    };
    std::shared_ptr<Multi_sequence> create_marker_sequences(const Symbol& symbol, const Anchor_call& call) const;

    // What a line or fill builder takes of a create_sequences call.
    struct Fill_call
    {
        const std::shared_ptr<Geometry::Geometry>& geometry;
        const Sort_key& draw_key;
        int pick_id;
        bool selected;
    };
    std::shared_ptr<Multi_sequence> create_simple_line_sequences(
        const Simple_line_symbol& symbol, const Fill_call& call) const;
    std::shared_ptr<Multi_sequence> create_simple_fill_sequences(
        const Simple_fill_symbol& fill, const Fill_call& call) const;
    std::shared_ptr<Multi_sequence> create_picture_fill_sequences(
        const Picture_fill_symbol& fill, const Fill_call& call) const;
    // An area in the fill colour, not joined, indexed as the buffer is.
    std::shared_ptr<Area_sequence> create_area_sequence(
        const std::shared_ptr<Texture_glyph>& glyph, std::uint32_t device_colour, const Fill_call& call) const;
    // The pipeline's edge outline (unselected) or thin outline (selected)
    // in the fill colour; null without a pipeline.
    std::shared_ptr<Line_sequence> default_outline_sequence(
        bool edge, std::uint32_t fill_colour, const Fill_call& call, const Sort_key& key) const;
    // Every part through a CIM sequence builder, markers upright on the
    // screen and at the part's scale.
    std::shared_ptr<Multi_sequence> create_cim_sequences(const CIM_symbol& symbol,
        const std::shared_ptr<Geometry::Geometry>& geometry, const Sort_key& draw_key, float angle, int pick_id) const;
    std::shared_ptr<Multi_sequence> create_label_sequences(Text_symbol& symbol, const Anchor_call& call) const;
    std::shared_ptr<Multi_sequence> create_glyph_text_sequences(Text_symbol& symbol, const Anchor_call& call) const;
    // A text sequence of the glyph path with room for the quads, its key
    // the current one, which then steps up one sub-order (to 32767).
    std::shared_ptr<Text_sequence> start_text_sequence(const std::shared_ptr<Texture_glyph>& glyph, std::uint32_t argb,
        int quad_count, const Anchor_call& call, Sort_key& key) const;
    std::shared_ptr<Textures_manager> textures_manager() const;

    std::shared_ptr<Graphic_buffer> buffer_;
    double frame_width_;
    double resolution_;
    int build_all_;
};

} // namespace Vexa_runtimecore::Map_renderer
