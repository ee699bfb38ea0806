#pragma once

#include "map_renderer/sequences/Sort_key.h"
#include "map_renderer/textures/Glyph_key.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Graphic_buffer;
class Multi_sequence;
class Picture_marker_symbol;
class Simple_marker_symbol;
class Symbol;
class Symbol_image;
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
    // for lines, fills, texts and CIM symbols, whose builders are not here
    // yet. `angle` in degrees, the offsets in points.
    std::shared_ptr<Multi_sequence> create_sequences(const std::shared_ptr<Symbol>& symbol,
        const std::shared_ptr<Geometry::Geometry>& geometry, const Sort_key& draw_key, float angle, int pick_id,
        double offset_x, double offset_y, bool selected) const;

    // The 16-byte texture keys, bytes 0-1 the symbol type code.
    static Glyph_key simple_marker_texture_key(const Simple_marker_symbol& marker);
    // The key of the picture marker that owns the symbol image; throws
    // Internal_error_exception "Uknown symbol type" for another owner.
    static Glyph_key picture_texture_key(const Symbol_image& image);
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
    std::shared_ptr<Textures_manager> textures_manager() const;

    std::shared_ptr<Graphic_buffer> buffer_;
    double frame_width_;
    double resolution_;
    int build_all_;
};

} // namespace Vexa_runtimecore::Map_renderer
