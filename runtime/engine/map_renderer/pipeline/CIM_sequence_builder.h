#pragma once

#include "cim_rasterizer/drawing/Symbol_draw_helper.h"
#include "map_renderer/sequences/Sort_key.h"
#include "map_renderer/textures/Glyph_key.h"
#include "map_renderer/textures/Symbol_data_provider.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {
class Overrides;
} // namespace Vexa_runtimecore::Cim_rasterizer

namespace Vexa_runtimecore::Map_renderer {

class Graphic_buffer;
class Multi_sequence;
class Sequence;
class Sequence_factory;
class Sequence_tessellator;
class Text_symbol;
class Texture_glyph;
class Textures_manager;

// A drawing back end of the symbol rasterizer that paints nothing: every
// marker, fill and stroke a multi-layer symbol asks for becomes a textured
// sequence of the factory's graphic buffer. Markers become point quads of a
// glyph this builder rasterises when the atlas has none for its name; solid
// fills are areas of the solid white pattern; strokes are joined lines of a
// line texture; marker-filled areas and marker-stroked lines sample the
// marker's tile repeated from the start of the area or line, so a line ends
// with as much of a tile as fits. One build per object, on one thread.
class CIM_sequence_builder : public Symbol_data_provider, public Cim_rasterizer::Symbol_draw_helper
{
public:
    // One rasterizer symbol of the graphic's symbol, drawn in order.
    struct Entry
    {
        std::string name;
        std::shared_ptr<Cim_rasterizer::Symbol> symbol;
        std::shared_ptr<Cim_rasterizer::Overrides> overrides;
        // 1: markers on lines and areas turn with the map.
        int rotation_mode = 0;
        // Markers of point geometries are drawn this much larger.
        float size_scale = 1.0f;
    };

    // enabled 0: only strokes, textured strokes and markers placed on lines
    // and areas are made (the factory builds lines only).
    explicit CIM_sequence_builder(int enabled);

    // `rotation` in degrees; `scale` map units per pixel, the resolution
    // joined lines are extruded at. Throws Internal_error_exception
    // "Failed: draw_textured_fill" or "Failed: draw_textured_stroke" when a
    // marker's tile cannot be made.
    std::shared_ptr<Multi_sequence> build(const std::vector<Entry>& entries, const Sequence_factory& factory,
        float rotation, const Sort_key& sort_key, int pick_id, double world_width, double scale,
        const std::shared_ptr<Geometry::Geometry>& geometry);

    // The name a marker's glyph is filed under: the entry's name, the
    // marker's, and ten times the size scale when it is not 1.
    static std::string glyph_name_for(const std::string& entry, const std::string& marker, float size_scale);

    // Rasterises the current marker at the current envelope's size.
    void provide_image(std::shared_ptr<HAL::Image_ARGB_32>& image, int& glyph_id, double& anchor_x, double& anchor_y,
        bool& flag, Geometry::Point_2D& box_min, Geometry::Point_2D& box_max, double& pixel_width, double& pixel_height,
        int padding_unit, int reserved) override;

    void draw_marker(const std::shared_ptr<Cim_rasterizer::Marker>& marker, Geometry::Point_2D anchor,
        const Cim_rasterizer::Matrix& matrix) override;
    void fill_geometry(const Geometry::Geometry& geometry, std::uint32_t colour) override;
    void stroke_geometry(
        const Geometry::Geometry& geometry, double width, int cap_style, int join_style, std::uint32_t colour) override;
    bool draws_on_canvas() const override { return true; }
    bool accepts_prepared_strokes() const override { return true; }
    void fill_with_picture(const std::shared_ptr<Geometry::Geometry>& area,
        const std::shared_ptr<Cim_rasterizer::Marker>& marker, double angle) override;
    void stroke_with_marker(const std::shared_ptr<Geometry::Geometry>& line,
        const std::shared_ptr<Cim_rasterizer::Marker>& marker) override;
    // The box of a text in points, through a text symbol of the text, font
    // and style at the markers' size scale.
    Geometry::Envelope_2D measure_text(const std::string& text, const Cim_rasterizer::Font_description& font,
        const Cim_rasterizer::Text_style& style) override;
    // One label of a text symbol at the placement, built by a sequence
    // factory of the builder's buffer; only when enabled.
    void draw_text(const std::string& text, const Cim_rasterizer::Font_description& font,
        const Cim_rasterizer::Text_style& style, const Cim_rasterizer::Placement_record& placement) override;
    // Pictures arrive as markers.
    void draw_marker_image(const std::shared_ptr<Cim_rasterizer::Marker_image>& image,
        const Cim_rasterizer::Placement_record& placement) override;

private:
    // The sort key for the next sequence; the short stops at 32767.
    Sort_key take_sort_key();
    std::shared_ptr<Text_symbol> text_symbol_for(const std::string& text, const Cim_rasterizer::Font_description& font,
        const Cim_rasterizer::Text_style& style) const;
    void add(std::shared_ptr<Sequence> sequence);
    std::shared_ptr<Textures_manager> textures_manager() const;
    // The size scale of markers on the current geometry.
    float marker_size_scale() const;
    // True when a vertex attribute says the markers draw ten times larger.
    bool carries_size_factor() const;
    std::shared_ptr<Texture_glyph> textured_glyph(
        const std::shared_ptr<Cim_rasterizer::Marker>& marker, int kind, const char* failure);

    int enabled_;
    std::shared_ptr<Multi_sequence> result_;
    std::shared_ptr<Graphic_buffer> buffer_;
    std::shared_ptr<Sequence_tessellator> tessellator_;
    std::shared_ptr<Geometry::Geometry> geometry_;
    Sort_key sort_key_;
    int pick_id_ = 0;
    Geometry::Point_2D origin_;
    double world_width_ = 0;
    double scale_ = 1;
    bool point_geometry_ = false;
    bool indexed_ = false;
    float rotation_ = 0;
    const Entry* entry_ = nullptr;
    std::shared_ptr<Cim_rasterizer::Marker> marker_;
    // The current marker's envelope in pixels.
    Geometry::Envelope_2D envelope_;
};

} // namespace Vexa_runtimecore::Map_renderer
