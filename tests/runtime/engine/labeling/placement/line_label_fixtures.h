#pragma once

// A label symbol that measures its texts per character, as the map's label
// text symbols do, so labels can be laid out along lines: every byte
// is one character 10 wide (box from 0 to 10 across, -3 to 9 up), a blank is
// white space, '^' is a mark without an advance drawn over the end of the
// character before it, and a line feed ends a line of text.

#include "labeling/engine/Feature_family.h"
#include "labeling/classes/Grapheme_metrics.h"
#include "labeling/engine/Grapheme_records.h"
#include "labeling/engine/Label_family.h"

#include "../engine/engine_fixtures.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace line_label_fixtures {

using namespace labeling_engine_fixtures;
using Vexa_runtimecore::Map_renderer::Glyph_record;

// The measures of a text by the rules above.
struct Grapheme_layout : Vexa_runtimecore::Labeling::Grapheme_records
{
    explicit Grapheme_layout(const std::string& text)
    {
        for (const char c : text) {
            if (c == '\n') {
                line_ends.push_back(static_cast<std::uint16_t>(graphemes.size()));
                continue;
            }
            if (c == '^')
                graphemes.push_back({ -8, 4, -2, 9, 0, false });
            else
                graphemes.push_back({ 0, -3, 10, 9, 10, c == ' ' });
        }
        line_ends.push_back(static_cast<std::uint16_t>(graphemes.size()));
    }
};

class Line_symbol : public Test_symbol
{
public:
    std::shared_ptr<Label_symbol_interface> clone() const override { return std::make_shared<Line_symbol>(*this); }
    std::int32_t horizontal_alignment() const override { return alignment; }
    double font_metric_a() const override { return line_height; }
    double halo_size_pixels() const override { return halo; }
    std::shared_ptr<Vexa_runtimecore::Labeling::Grapheme_metrics> grapheme_metrics(
        const std::string& text) const override
    {
        const Grapheme_layout layout(text);
        auto metrics = std::make_shared<Vexa_runtimecore::Labeling::Grapheme_metrics>();
        for (const Glyph_record& g : layout.graphemes)
            metrics->graphemes.push_back({ { g.x0, g.y0, g.x1, g.y1 }, g.advance, g.whitespace });
        for (const std::uint16_t end : layout.line_ends)
            metrics->line_ends.push_back(static_cast<std::int16_t>(end));
        return metrics;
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

// A line feature labelled by the class with the text.
inline std::shared_ptr<Feature_family> line_feature(
    std::int64_t id, std::vector<Point_2D> points, const std::string& text, const std::shared_ptr<Label_class_>& c)
{
    auto feature = std::make_shared<Feature_family>(Feature_key { 0, id });
    feature->geometry_kind = Feature_family::line;
    feature->working_parts.push_back(Label_part(std::move(points)));
    Label_family& family = feature->find_or_add_label_family(c);
    family.resize_records(1, nullptr);
    family.set_text(text);
    family.measure_text();
    return feature;
}

// Seeded lines of 8 segments of 40 starting anywhere in a 1024 x 768 view,
// turning by up to 8 degrees at each vertex; one value drawn per statement,
// so every compiler draws the same lines.
inline std::vector<std::vector<Point_2D>> curved_lines(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, 1024), y(0, 768), heading(0, 6.283185307179586), turn(-0.14, 0.14);
    std::vector<std::vector<Point_2D>> lines;
    for (int i = 0; i < count; ++i) {
        std::vector<Point_2D> points;
        Point_2D p(x(random), 0);
        p.y = y(random);
        double a = heading(random);
        points.push_back(p);
        for (int j = 0; j < 8; ++j) {
            a += turn(random);
            p = Point_2D(p.x + 40 * std::cos(a), p.y + 40 * std::sin(a));
            points.push_back(p);
        }
        lines.push_back(std::move(points));
    }
    return lines;
}

} // namespace line_label_fixtures
