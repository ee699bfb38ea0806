#include "labeling/text/Simple_layout.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace {

double line_advance(const Layout_engine_font& font, std::string_view line)
{
    double advance = 0;
    for (const char byte : line) {
        double step = 0;
        if (font.glyph_and_advance(static_cast<unsigned char>(byte), step) != 0)
            advance += step;
    }
    return advance;
}

} // namespace

Text_layout::Glyph_runs Simple_layout::layout(const std::shared_ptr<const Layout_engine_font>& font, float size,
    std::string_view text, int horizontal_alignment, int vertical_alignment, int detail_level, int trim_flags) const
{
    Glyph_runs result;
    if (detail_level <= 0) {
        const Geometry::Envelope_2D box = measure(font, size, text, horizontal_alignment, vertical_alignment, 0);
        if (!box.is_empty()) {
            result.width = static_cast<float>(box.get_width());
            result.height = static_cast<float>(box.get_height());
        }
        return result;
    }
    const float margin = Text_layout::margin(size);
    const std::vector<std::string_view> lines = Text_layout::lines(text, trim_flags);
    const std::shared_ptr<const Physical_font> face = physical_face(font);
    // Only several lines align against each other: a label of one line
    // keeps no list of widths.
    const bool aligned = lines.size() > 1;
    std::vector<float> line_widths;
    if (aligned)
        line_widths.reserve(lines.size());
    result.runs.reserve(lines.size());
    float origin_x = margin;
    float origin_y = font->ascent() + margin;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (index > 0) {
            origin_x = 0;
            origin_y = static_cast<float>(font->ascent() + margin + static_cast<double>(index) * font->line_spacing());
        }
        Glyph_run run;
        run.font = face;
        run.detail_level = detail_level;
        run.line_index = static_cast<std::int32_t>(index);
        run.origin_x = origin_x;
        run.origin_y = origin_y;
        run.size_for(line.size());
        std::size_t count = 0;
        float pen = 0;
        for (const char byte : line) {
            double advance = 0;
            const std::uint32_t glyph = font->glyph_and_advance(static_cast<unsigned char>(byte), advance);
            if (glyph == 0)
                continue;
            run.glyph_ids[count] = glyph;
            if (detail_level >= 2)
                run.positions[2 * count] = pen;
            if (detail_level >= 4)
                run.flags[count] = Glyph_run::cluster_start | (is_space(byte) ? Glyph_run::whitespace : 0);
            pen += static_cast<float>(advance);
            ++count;
        }
        // The closing pair stays (0, 0): nothing reads it from this layout.
        if (count < line.size()) {
            run.shrink_to(count);
            if (!run.positions.empty())
                run.positions[2 * count] = run.positions[2 * count + 1] = 0;
        }
        result.runs.push_back(std::move(run));
        const float width = 2 * margin + pen;
        if (aligned)
            line_widths.push_back(width);
        if (width >= result.width)
            result.width = width;
    }
    align_runs(result, line_widths, horizontal_alignment);
    // Signed: trimming may leave no line at all.
    result.height = static_cast<float>((static_cast<double>(lines.size()) - 1) * font->line_spacing()
        + (font->ascent() - font->negative_descent()) + 2.0 * margin);
    return result;
}

Geometry::Envelope_2D Simple_layout::measure(const std::shared_ptr<const Layout_engine_font>& font, float size,
    std::string_view text, int horizontal_alignment, int vertical_alignment, int trim_flags) const
{
    const float margin = Text_layout::margin(size);
    double widest = 0;
    std::size_t line_count = 0;
    if (trim_flags != 0) {
        const std::vector<std::string_view> lines = Text_layout::lines(text, trim_flags);
        line_count = lines.size();
        for (const std::string_view line : lines)
            widest = std::max(widest, line_advance(*font, line));
    } else {
        // Line by line in place: a long text needs no list of its lines.
        for (std::size_t start = 0;; ++line_count) {
            const std::size_t end = text.find('\n', start);
            widest = std::max(widest, line_advance(*font, text.substr(start, end - start)));
            if (end == std::string_view::npos) {
                ++line_count;
                break;
            }
            start = end + 1;
        }
    }
    const double width = widest > 0 ? widest + 2 * margin : widest;
    const double height = line_count > 0 ? static_cast<double>(line_count - 1) * font->line_spacing()
            + (font->ascent() - font->negative_descent()) + 2 * margin
                                         : 0;
    return aligned_box(width, height, horizontal_alignment, vertical_alignment);
}

} // namespace Vexa_runtimecore::Map_renderer
