#pragma once

#include "cim_rasterizer/drawing/Symbol_draw_helper.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

// A back end that writes down every primitive call with the geometry mapped
// to device pixels, so that tests read what a canvas would have painted.
class Recording_draw_helper : public Symbol_draw_helper
{
public:
    struct Shape
    {
        std::string operation; // "fill", "stroke" or "clip"
        int geometry_type = 0;
        std::vector<std::vector<Geometry::Point_2D>> paths; // device pixels
        Geometry::Envelope_2D bounds; // device pixels
        std::uint32_t colour = 0;
        double width = 0;
        int cap = 0;
        int join = 0;
        int draw_key = -1;
    };
    struct Image_draw
    {
        std::shared_ptr<Marker_image> image;
        Placement_record placement;
    };

    void fill_geometry(const Geometry::Geometry& geometry, std::uint32_t colour) override;
    void stroke_geometry(
        const Geometry::Geometry& geometry, double width, int cap_style, int join_style, std::uint32_t colour) override;
    void begin_clip(const Geometry::Geometry& geometry) override;
    void end_clip() override;
    bool draws_on_canvas() const override { return on_canvas; }
    bool accepts_prepared_strokes() const override { return prepared_strokes; }
    Geometry::Envelope_2D measure_text(
        const std::string& text, const Font_description& font, const Text_style& style) override;
    void draw_text(const std::string& text, const Font_description& font, const Text_style& style,
        const Placement_record& placement) override;
    void draw_marker_image(const std::shared_ptr<Marker_image>& image, const Placement_record& placement) override;
    std::shared_ptr<Marker_image> rasterize_symbol(const std::shared_ptr<Symbol>& symbol) override;
    std::shared_ptr<Marker_image> rasterize_marker(const std::shared_ptr<Marker>& marker) override;

    std::vector<Shape> shapes;
    std::vector<Image_draw> images;
    std::vector<std::string> texts;
    std::vector<Placement_record> text_placements;
    // What measure_text answers for every text.
    Geometry::Envelope_2D text_box;
    int open_clips = 0;
    int symbol_rasterizations = 0;
    int marker_rasterizations = 0;
    // What the rasterize calls answer: an image, or none.
    bool rasterizes = false;
    bool on_canvas = false;
    bool prepared_strokes = false;

private:
    Shape record(const std::string& operation, const Geometry::Geometry& geometry);
};

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
