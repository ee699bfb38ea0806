#pragma once

#include "map_renderer/grids/Grid_level_properties.h"
#include "map_renderer/grids/Grid_output.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Polyline;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Multi_sequence;
class Sequence;
class Sequence_factory;

// The GPU side of one generation pass: the lines of a level gathered into
// one line sequence per (style, width), the labels as text sequences built
// from the level's label symbol, ready to replace a level's buffers.
class Grid_render_data : public Grid_output
{
public:
    // Labels sort this far above the lines of their pass.
    static constexpr std::int32_t label_order_offset = 500000;

    // display_dpi turns the levels' pixel widths into points; the pass's
    // sequences sort from first_order up.
    Grid_render_data(std::shared_ptr<Sequence_factory> lines, std::shared_ptr<Sequence_factory> labels,
        double display_dpi, std::int32_t first_order = 1);

    void add_polyline(const Geometry::Point_2D* points, int count, const Grid_level_properties& properties) override;
    void add_segment(
        const Geometry::Point_2D& from, const Geometry::Point_2D& to, const Grid_level_properties& properties) override;
    void add_label(const Geometry::Point_2D& position, const std::string& text, int horizontal, int vertical, int flag,
        float rotation, const Grid_level_properties& properties) override;

    // The line sequences, one per style; built on the first call.
    const std::vector<std::shared_ptr<Sequence>>& line_sequences();
    const std::vector<std::shared_ptr<Multi_sequence>>& label_sequences() const { return labels_; }

private:
    struct Style_lines
    {
        Grid_level_properties properties;
        std::shared_ptr<Geometry::Polyline> paths;
    };

    std::shared_ptr<Sequence_factory> lines_factory_;
    std::shared_ptr<Sequence_factory> labels_factory_;
    double display_dpi_;
    // By line style × 65536 + line width.
    std::map<std::int64_t, Style_lines> styles_;
    std::vector<std::shared_ptr<Sequence>> lines_;
    bool lines_built_ = false;
    std::vector<std::shared_ptr<Multi_sequence>> labels_;
    std::int32_t first_order_;
    std::int32_t next_identifier_ = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
