/*
 * Collects what a grid level emits in one pass and turns it into drawable sequences. Lines are
 * first gathered as paths of one polyline per style and clamped width, and become sequences when
 * line_sequences() is first called; lines added after that are dropped. Labels become sequences as
 * soon as they are added. Both kinds draw their sort orders from one running counter, with labels
 * lifted above lines by a fixed offset.
 */
#include "map_renderer/grid_drawing/Grid_render_data.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/display/colour_order.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/sequences/Line_sequence.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Point_2D;

namespace {

// Grid labels: bold "Arial" at 10 points over a 2-point halo in the
// level's label colour.
constexpr float label_font_size = 10;
constexpr float label_border_size = 2;
constexpr std::int32_t bold = 1;
constexpr std::int32_t anti_aliased = 16;
// No line is drawn wider than this many pixels, whatever a level asks.
constexpr std::int32_t max_line_width = 64;

} // namespace

Grid_render_data::Grid_render_data(std::shared_ptr<Sequence_factory> lines, std::shared_ptr<Sequence_factory> labels,
    double display_dpi, std::int32_t first_order)
    : lines_factory_(std::move(lines))
    , labels_factory_(std::move(labels))
    , display_dpi_(display_dpi)
    , first_order_(first_order)
{ }

void Grid_render_data::add_polyline(const Point_2D* points, int count, const Grid_level_properties& properties)
{
    if (count < 2 || lines_built_)
        return;
    const std::int32_t width = std::clamp(properties.line_width, 0, max_line_width);
    // The clamped width is at most 64, far below 65536, so two different pairs cannot share a key:
    // style 5 with width 2 gives 327682.
    const std::int64_t key = static_cast<std::int64_t>(properties.line_style) * 65536 + width;
    Style_lines& style = styles_[key];
    // The first line of a style and width fixes the properties, colour included, for the whole
    // polyline; later ones add just their points.
    if (style.paths == nullptr) {
        style.properties = properties;
        style.properties.line_width = width;
        style.paths = std::make_shared<Geometry::Polyline>();
    }
    // Starting a new path keeps this line from being joined to the end of the previous one.
    style.paths->start_path(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        style.paths->line_to(points[i].x, points[i].y);
}

void Grid_render_data::add_segment(const Point_2D& from, const Point_2D& to, const Grid_level_properties& properties)
{
    const Point_2D points[] = { from, to };
    add_polyline(points, 2, properties);
}

const std::vector<std::shared_ptr<Sequence>>& Grid_render_data::line_sequences()
{
    if (lines_built_)
        return lines_;
    // From here on add_polyline refuses lines, as the finished sequences could not take them in.
    lines_built_ = true;
    for (const auto& [key, style] : styles_) {
        const Simple_line_symbol symbol(Color(convert_colour_order(style.properties.line_colour)),
            static_cast<float>(style.properties.line_width_points(display_dpi_)), style.properties.line_style);
        // The counter continues from any labels already added: after three labels and with
        // first_order 1000000, the first line sequence sorts at 1000003.
        auto sequence = lines_factory_->create_grid_line_sequence(
            symbol, style.paths, { first_order_ + next_identifier_++, 0, 0 });
        if (sequence != nullptr)
            lines_.push_back(std::move(sequence));
    }
    // The gathered paths have served their purpose: later calls return lines_ as it stands.
    styles_.clear();
    return lines_;
}

void Grid_render_data::add_label(const Point_2D& position, const std::string& text, int horizontal, int vertical,
    int /*flag*/, float rotation, const Grid_level_properties& properties)
{
    // Grid labels are not decluttered, so the keep flag changes nothing yet.
    if (text.empty())
        return;
    Text_font font;
    font.family = "Arial";
    font.size = label_font_size;
    font.style_flags = bold | anti_aliased;
    Text_properties text_properties;
    text_properties.horizontal_alignment = horizontal;
    text_properties.vertical_alignment = vertical;
    text_properties.border_line_size = label_border_size;
    text_properties.text_color = convert_colour_order(0xFF000000u);
    text_properties.border_line_color = convert_colour_order(properties.label_colour);
    text_properties.background_color = 0;
    Texture_font_symbol symbol(text, font, text_properties);
    try {
        auto sequences = labels_factory_->create_text_sequences(symbol, std::make_shared<Geometry::Point>(position),
            { first_order_ + label_order_offset + next_identifier_++, 0, 0 }, rotation, 0, 0, 0);
        if (sequences != nullptr)
            labels_.push_back(std::move(sequences));
    } catch (const std::exception&) {
        // A text without glyphs (no font for it) is left out, not the pass.
    }
}

} // namespace Vexa_runtimecore::Map_renderer
