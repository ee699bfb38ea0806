/*
 * Stands in for a painting back end by storing each drawing call in public lists that tests read
 * afterwards. Fills, strokes and clips share one list, which keeps their order, and their vertices
 * are mapped to device pixels at the moment of the call. Measuring and rasterizing return answers
 * the test has set beforehand.
 */
#include "Recording_draw_helper.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

Recording_draw_helper::Shape Recording_draw_helper::record(
    const std::string& operation, const Geometry::Geometry& geometry)
{
    Shape shape;
    shape.operation = operation;
    shape.geometry_type = geometry.get_type();
    shape.draw_key = draw_key;
    // Taken once per call, so a later change of the transformation leaves shapes already recorded
    // as they are.
    const auto m = current_transformation();
    // A bit test, so any type carrying the multi-path bit passes and the cast below holds. Other
    // geometries are recorded with their type but no paths and empty bounds.
    if (geometry.get_type() & Geometry::Geometry_kind::multi_path) {
        const auto& paths = static_cast<const Geometry::Multi_path&>(geometry);
        for (int p = 0; p < paths.get_path_count(); ++p) {
            std::vector<Geometry::Point_2D> points;
            for (int i = paths.get_path_start(p); i < paths.get_path_end(p); ++i) {
                const auto xy = paths.get_xy(i);
                points.push_back(m.transform_xy(xy.x, xy.y));
                // Merges the mapped vertices, so the box is aligned to the device axes. A stroke's
                // width does not widen it.
                shape.bounds.merge(points.back());
            }
            shape.paths.push_back(std::move(points));
        }
    }
    return shape;
}

void Recording_draw_helper::fill_geometry(const Geometry::Geometry& geometry, std::uint32_t colour)
{
    auto shape = record("fill", geometry);
    shape.colour = colour;
    shapes.push_back(std::move(shape));
}

void Recording_draw_helper::stroke_geometry(
    const Geometry::Geometry& geometry, double width, int cap_style, int join_style, std::uint32_t colour)
{
    auto shape = record("stroke", geometry);
    shape.colour = colour;
    // Kept as passed in. The transformation that maps the vertices is not applied to it.
    shape.width = width;
    shape.cap = cap_style;
    shape.join = join_style;
    shapes.push_back(std::move(shape));
}

void Recording_draw_helper::begin_clip(const Geometry::Geometry& geometry)
{
    // Returns to 0 when clips are balanced. Ending a clip adds no entry to shapes, so this counter
    // is the trace it leaves.
    ++open_clips;
    shapes.push_back(record("clip", geometry));
}

void Recording_draw_helper::end_clip()
{
    --open_clips;
}

Geometry::Envelope_2D Recording_draw_helper::measure_text(
    const std::string&, const Font_description&, const Text_style&)
{
    return text_box;
}

void Recording_draw_helper::draw_text(
    const std::string& text, const Font_description&, const Text_style&, const Placement_record& placement)
{
    // Both lists grow together, so one index finds a text and its placement.
    texts.push_back(text);
    text_placements.push_back(placement);
}

void Recording_draw_helper::draw_marker_image(
    const std::shared_ptr<Marker_image>& image, const Placement_record& placement)
{
    images.push_back({ image, placement });
}

std::shared_ptr<Marker_image> Recording_draw_helper::rasterize_symbol(const std::shared_ptr<Symbol>&)
{
    // Counted before the answer is chosen, so requests answered with null count too. Each
    // successful request gets a new image, which lets tests tell a cached image from a repeated
    // request.
    ++symbol_rasterizations;
    return rasterizes ? std::make_shared<Marker_image>() : nullptr;
}

std::shared_ptr<Marker_image> Recording_draw_helper::rasterize_marker(const std::shared_ptr<Marker>&)
{
    ++marker_rasterizations;
    return rasterizes ? std::make_shared<Marker_image>() : nullptr;
}

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
