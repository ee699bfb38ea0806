#include "labeling/engine/Label_layout.h"

#include <algorithm>
#include <stdexcept>

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Label_layout> Label_layout::create(
    std::shared_ptr<const Text_layout> glyph_metrics, std::vector<Labeling::Glyph_placement> placements)
{
    if (!glyph_metrics)
        throw std::invalid_argument("a label layout needs the text's layout");
    return std::shared_ptr<Label_layout>(new Label_layout(std::move(glyph_metrics), std::move(placements)));
}

Geometry::Envelope_2D Label_layout::measure(const std::shared_ptr<const Layout_engine_font>& font, float,
    std::string_view text, int horizontal_alignment, int vertical_alignment, int trim_flags) const
{
    double width = 0;
    std::size_t line_feeds = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const Geometry::Envelope_2D box = glyph_metrics_->measure(
            font, 0, line, Cim_rasterizer::Text_style::left, Cim_rasterizer::Text_style::baseline, trim_flags);
        if (!box.is_empty())
            width = std::max(width, box.get_width());
        if (end == text.size())
            break;
        ++line_feeds;
        start = end + 1;
    }
    const double height = line_feeds * double(font->line_spacing()) + font->ascent() - font->negative_descent();
    return aligned_box(width, height, horizontal_alignment, vertical_alignment);
}

Text_layout::Glyph_runs Label_layout::layout(const std::shared_ptr<const Layout_engine_font>& font, float size,
    std::string_view text, int horizontal_alignment, int vertical_alignment, int detail_level, int trim_flags) const
{
    Glyph_runs runs
        = glyph_metrics_->layout(font, size, text, horizontal_alignment, vertical_alignment, detail_level, trim_flags);
    if (placements_.empty()) {
        const Geometry::Envelope_2D box
            = measure(font, size, text, horizontal_alignment, vertical_alignment, trim_flags);
        runs.width = box.is_empty() ? 0.0f : static_cast<float>(box.get_width());
        runs.height = box.is_empty() ? 0.0f : static_cast<float>(box.get_height());
        return runs;
    }
    place_along_line(runs);
    runs.width = 0;
    runs.height = 0;
    return runs;
}

void Label_layout::place_along_line(Glyph_runs& runs) const
{
    std::size_t next = 0;
    Geometry::Point_2D reference;
    Geometry::Point_2D direction(1, 0);
    double advanced = 0;
    for (Glyph_run& run : runs.runs) {
        const std::size_t count = run.glyph_count();
        if (run.positions.size() < 2 * (count + 1))
            continue;
        run.origin_x = 0;
        run.origin_y = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // Measured on the unplaced layout, before this glyph moves.
            const double advance = double(run.positions[2 * i + 2]) - run.positions[2 * i];
            const std::uint8_t flags = i < run.flags.size() ? run.flags[i] : std::uint8_t(Glyph_run::cluster_start);
            const bool starts_character = (flags & Glyph_run::cluster_start) != 0;
            const bool visible = starts_character && !(flags & Glyph_run::whitespace);
            // Every character has a placement, blanks too; a blank uses none
            // of its own and keeps to the direction of the glyph before it.
            if (starts_character && !visible && next < placements_.size())
                ++next;
            Geometry::Point_2D at;
            if (visible && next < placements_.size()) {
                const Labeling::Glyph_placement& placement = placements_[next++];
                reference = Geometry::Point_2D(placement.x, placement.y);
                direction = Geometry::Point_2D(placement.dx, placement.dy);
                advanced = 0;
                at = reference;
            } else {
                at = Geometry::Point_2D(reference.x + advanced * direction.x, reference.y + advanced * direction.y);
            }
            run.positions[2 * i] = static_cast<float>(at.x);
            run.positions[2 * i + 1] = static_cast<float>(at.y);
            advanced += advance;
        }
    }
}

} // namespace Vexa_runtimecore::Map_renderer
