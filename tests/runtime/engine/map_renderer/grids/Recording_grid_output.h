/*
 * Records what a grid renderer emits, so that tests can inspect it without drawing. Polylines and
 * segments go into one list of lines and labels into another, so the order between a line and a
 * label is not kept. Nothing is cleared between passes; a test that wants one pass alone uses a
 * new object.
 */
#pragma once

#include "map_renderer/grids/Grid_level_properties.h"
#include "map_renderer/grids/Grid_output.h"

#include <string>
#include <vector>

namespace Recording_grid_output {

// What one generation pass produced, in the order it came.
class Recording_output : public Vexa_runtimecore::Map_renderer::Grid_output
{
public:
    using Point_2D = Vexa_runtimecore::Geometry::Point_2D;
    using Properties = Vexa_runtimecore::Map_renderer::Grid_level_properties;

    struct Label
    {
        Point_2D position;
        std::string text;
        int horizontal;
        int vertical;
        int flag;
        float rotation;
    };

    void add_polyline(const Point_2D* points, int count, const Properties& properties) override
    {
        lines.emplace_back(points, points + count);
        line_styles.push_back(properties.line_style);
    }
    void add_segment(const Point_2D& from, const Point_2D& to, const Properties& properties) override
    {
        lines.push_back({ from, to });
        line_styles.push_back(properties.line_style);
    }
    void add_label(const Point_2D& position, const std::string& text, int horizontal, int vertical, int flag,
        float rotation, const Properties&) override
    {
        // Label is filled by position, so its fields must stay in this order.
        labels.push_back({ position, text, horizontal, vertical, flag, rotation });
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const auto& label : labels)
            result.push_back(label.text);
        return result;
    }

    std::vector<std::vector<Point_2D>> lines;
    // Parallel to lines: entry i is the style of lines[i], so both must grow together.
    std::vector<int> line_styles;
    std::vector<Label> labels;
};

} // namespace Recording_grid_output
