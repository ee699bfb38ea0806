#include "labeling/engine/Label_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Label_layout> Label_layout::create(
    std::shared_ptr<const Text_layout> glyph_metrics, std::vector<Labeling::Glyph_placement> placements)
{
    if (!glyph_metrics)
        throw std::invalid_argument("a label layout needs the text's layout");
    return std::shared_ptr<Label_layout>(new Label_layout(std::move(glyph_metrics), std::move(placements)));
}

std::shared_ptr<Label_layout> Label_layout::with_placements(std::vector<Labeling::Glyph_placement> placements) const
{
    return create(glyph_metrics_, std::move(placements));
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

namespace {

constexpr double label_layout_degrees = 57.29577951308232;
constexpr int label_layout_flags_detail = 4;

bool turns(const Labeling::Glyph_placement& placement)
{
    return placement.dy != 0 || !(placement.dx > 0);
}

} // namespace

void Label_layout::place_along_line(Glyph_runs& runs) const
{
    const bool any_turn = std::any_of(placements_.begin(), placements_.end(), turns);
    std::size_t next = 0;
    bool placed_any = false;
    bool exhausted = false;
    Geometry::Point_2D reference;
    Labeling::Glyph_placement current;
    double advanced = 0;
    for (Glyph_run& run : runs.runs) {
        const std::size_t count = run.glyph_count();
        if (run.positions.size() < 2 * (count + 1))
            continue;
        run.origin_x = 0;
        run.origin_y = 0;
        // Without flags every glyph is a cluster of its own.
        run.flags.resize(count, std::uint8_t(Glyph_run::cluster_start));
        if (any_turn)
            run.angles.assign(count, 0.0f);
        std::size_t end = 0;
        bool counted = false;
        for (std::size_t i = 0; i < count; ++i) {
            const bool starts = i == 0 || (run.flags[i] & Glyph_run::cluster_start) != 0;
            if (starts) {
                end = i + 1;
                while (end < count && !(run.flags[end] & Glyph_run::cluster_start))
                    ++end;
                // Measured on the unplaced layout: nothing before `end` has
                // moved yet.
                counted = run.positions[2 * end] != run.positions[2 * i];
            }
            // Measured before this glyph moves.
            const double advance = double(run.positions[2 * i + 2]) - run.positions[2 * i];
            if (starts && counted) {
                if (next == placements_.size()) {
                    // The engine placed fewer graphemes than the text has:
                    // the rest has nowhere to go.
                    exhausted = true;
                } else {
                    const Labeling::Glyph_placement& placement = placements_[next++];
                    const bool blank = (run.flags[i] & Glyph_run::whitespace) != 0;
                    if (!blank || !placed_any) {
                        reference = Geometry::Point_2D(placement.x, placement.y);
                        current = placement;
                        advanced = 0;
                        placed_any = true;
                    }
                }
            }
            if (exhausted || !placed_any) {
                run.flags[i] |= Glyph_run::unplaced;
                continue;
            }
            run.positions[2 * i] = static_cast<float>(reference.x + advanced * current.dx);
            run.positions[2 * i + 1] = static_cast<float>(reference.y + advanced * current.dy);
            if (any_turn)
                run.angles[i] = static_cast<float>(-std::atan2(current.dy, current.dx) * label_layout_degrees);
            advanced += advance;
        }
        run.positions[2 * count] = static_cast<float>(reference.x + advanced * current.dx);
        run.positions[2 * count + 1] = static_cast<float>(reference.y + advanced * current.dy);
    }
}

Geometry::Envelope_2D Label_layout::placed_extent(const std::shared_ptr<const Layout_engine_font>& font,
    std::string_view text, int horizontal_alignment, int vertical_alignment) const
{
    Geometry::Envelope_2D extent;
    if (!follows_line() || !font)
        return extent;
    const Glyph_runs runs
        = layout(font, 0, text, horizontal_alignment, vertical_alignment, label_layout_flags_detail, 0);
    const double bottom = font->negative_descent();
    const double top = font->ascent();
    for (const Glyph_run& run : runs.runs) {
        if (run.positions.size() < 2 * run.glyph_count())
            continue;
        for (std::size_t i = 0; i < run.glyph_count(); ++i) {
            if (i < run.flags.size() && (run.flags[i] & Glyph_run::unplaced))
                continue;
            const double advance = font->glyph_metrics_record(run.glyph_ids[i]).horizontal_advance;
            // Clockwise by the angle with y up: x runs along the glyph's
            // direction, y along its left normal.
            const double radians = (i < run.angles.size() ? run.angles[i] : 0.0f) / label_layout_degrees;
            const double c = std::cos(radians);
            const double s = std::sin(radians);
            const double x = run.positions[2 * i];
            const double y = run.positions[2 * i + 1];
            for (const double u : { 0.0, advance })
                for (const double v : { bottom, top }) {
                    const Geometry::Point_2D corner(x + u * c + v * s, y - u * s + v * c);
                    if (std::isfinite(corner.x) && std::isfinite(corner.y))
                        extent.merge(corner);
                }
        }
    }
    return extent;
}

} // namespace Vexa_runtimecore::Map_renderer
