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
    // for a code the factory does not know, and Not_implemented_exception
    // for texts, whose builders are not here yet. `angle` in
    // degrees, the offsets in points; `selected` draws lines joined and
    // gives fills without an outline the thin default outline.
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

    // The 16-byte texture keys, bytes 0-1 the symbol type code.
    static Glyph_key simple_marker_texture_key(const Simple_marker_symbol& marker);
    // The key of the picture marker that owns the symbol image; throws
    // Internal_error_exception "Uknown symbol type" for another owner.
    static Glyph_key picture_texture_key(const Symbol_image& image);
    // MD5 of 1026, the URL or else the picture's digest, and the pixel size.
    static Glyph_key picture_fill_texture_key(const Picture_fill_symbol& fill);
    static Glyph_key cim_texture_key(const std::string& text);

    // Into (-180, 180] by whole turns; a non-finite angle is 0.
    static double normalize_angle(double degrees);

    const std::shared_ptr<Graphic_buffer>& buffer() const { return buffer_; }
    double frame_width() const { return frame_width_; }
    double resolution() const { return resolution_; }
    int build_all() const { return build_all_; }

private:
    Sequence_factory(std::shared_ptr<Graphic_buffer> buffer, double frame_width, double resolution, int build_all);

    // What a marker builder takes of a create_sequences call.
    struct Marker_call
    {
        const std::shared_ptr<Geometry::Geometry>& geometry;
        const Sort_key& draw_key;
        float angle;
        int pick_id;
        double offset_x;
        double offset_y;
    };
    std::shared_ptr<Multi_sequence> create_marker_sequences(const Symbol& symbol, const Marker_call& call) const;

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
    std::shared_ptr<Textures_manager> textures_manager() const;

    std::shared_ptr<Graphic_buffer> buffer_;
    double frame_width_;
    double resolution_;
    int build_all_;
};

} // namespace Vexa_runtimecore::Map_renderer
