#pragma once

// A label symbol whose text layout carries per-character measures, as the
// map's text symbols do, so labels can be laid out along lines: every byte
// is one character 10 wide (box from 0 to 10 across, -3 to 9 up), a blank is
// white space, '^' is a mark without an advance drawn over the end of the
// character before it, and a line feed ends a line of text.

#include "labeling/engine/Grapheme_metrics.h"
#include "labeling/text/Text_layout.h"

#include "../engine/engine_fixtures.h"

#include <memory>
#include <string>

namespace line_label_fixtures {

using namespace labeling_engine_fixtures;
using Vexa_runtimecore::Map_renderer::Glyph_record;

class Grapheme_layout : public Vexa_runtimecore::Map_renderer::Text_layout, public Grapheme_metrics
{
public:
    explicit Grapheme_layout(const std::string& text)
    {
        for (const char c : text) {
            if (c == '\n') {
                Grapheme_metrics::line_ends.push_back(static_cast<std::uint16_t>(graphemes.size()));
                continue;
            }
            if (c == '^')
                graphemes.push_back({ -8, 4, -2, 9, 0, false });
            else
                graphemes.push_back({ 0, -3, 10, 9, 10, c == ' ' });
        }
        Grapheme_metrics::line_ends.push_back(static_cast<std::uint16_t>(graphemes.size()));
    }

    Glyph_runs layout(const std::shared_ptr<const Vexa_runtimecore::Map_renderer::Layout_engine_font>& font, float size,
        std::string_view text, int horizontal_alignment, int vertical_alignment, int detail_level,
        int trim_flags) const override
    {
        return simple_instance()->layout(
            font, size, text, horizontal_alignment, vertical_alignment, detail_level, trim_flags);
    }
};

class Line_symbol : public Test_symbol
{
public:
    std::shared_ptr<Label_symbol_interface> clone() const override { return std::make_shared<Line_symbol>(*this); }
    std::int32_t horizontal_alignment() const override { return alignment; }
    double font_metric_a() const override { return line_height; }
    double halo_size_pixels() const override { return halo; }
    std::shared_ptr<const Vexa_runtimecore::Map_renderer::Text_layout> layout_glyphs(
        const std::string& text) const override
    {
        return std::make_shared<Grapheme_layout>(text);
    }

    std::int32_t alignment = 0;
    double line_height = 12;
    double halo = 0;
};

inline std::shared_ptr<Label_class_> make_line_class(
    std::int32_t placement, std::shared_ptr<Line_symbol> symbol = nullptr)
{
    auto c = std::make_shared<Label_class_>(symbol ? symbol : std::make_shared<Line_symbol>(), "[NAME]");
    c->set_placement(placement);
    return c;
}

} // namespace line_label_fixtures
