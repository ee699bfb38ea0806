#include "map_renderer/symbols/Grapheme_metrics.h"

#include "labeling/text/Layout_engine_font.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Grapheme = Labeling::Grapheme_metrics::Grapheme;

// Line ends are 16-bit: a text of more graphemes than that (a hostile
// attribute value) keeps the largest count rather than wrapping negative.
std::int16_t grapheme_count(std::size_t count)
{
    return static_cast<std::int16_t>(std::min<std::size_t>(count, std::numeric_limits<std::int16_t>::max()));
}

class Grapheme_builder
{
public:
    explicit Grapheme_builder(std::vector<Grapheme>& graphemes)
        : graphemes_(graphemes)
    { }

    void start(double advance, double top, double height, bool white_space)
    {
        close();
        current_ = Grapheme {};
        current_.box = Geometry::Envelope_2D(0, top - height, advance, top);
        current_.advance = advance;
        current_.white_space = white_space;
    }

    void join(double advance, double top, double height)
    {
        const double p = current_.advance;
        if (current_.box.is_empty()) {
            current_.box = Geometry::Envelope_2D(p, top - height, p + advance, top);
        } else {
            current_.box.xmin = std::min(current_.box.xmin, p);
            current_.box.xmax = std::max(current_.box.xmax, p + advance);
            current_.box.ymin = std::min(current_.box.ymin, top - height);
            current_.box.ymax = std::max(current_.box.ymax, top);
        }
        current_.advance += advance;
    }

    // A grapheme without advance (nothing started yet, or only marks of no
    // width) is not one the line can place.
    void close()
    {
        if (current_.advance != 0)
            graphemes_.push_back(current_);
        current_ = Grapheme {};
    }

private:
    std::vector<Grapheme>& graphemes_;
    Grapheme current_;
};

} // namespace

std::shared_ptr<Grapheme_metrics> Grapheme_metrics::measure(Glyph_runs runs, const Layout_engine_font& font)
{
    auto metrics = std::make_shared<Grapheme_metrics>();
    metrics->width = runs.width;
    metrics->height = runs.height;
    metrics->runs = std::move(runs);
    Grapheme_builder builder(metrics->graphemes);
    const std::vector<Glyph_run>& all = metrics->runs.runs;
    std::size_t i = 0;
    while (i < all.size()) {
        const std::int32_t line = all[i].line_index;
        for (; i < all.size() && all[i].line_index == line; ++i) {
            const Glyph_run& run = all[i];
            if (run.detail_level < 1)
                continue;
            for (std::size_t g = 0; g < run.glyph_ids.size(); ++g) {
                const Glyph_metrics record = font.glyph_metrics_record(run.glyph_ids[g]);
                const double advance = font.vertical() ? record.vertical_advance : record.horizontal_advance;
                const std::uint8_t flags = g < run.flags.size() ? run.flags[g] : 0;
                if (flags & Glyph_run::cluster_start)
                    builder.start(advance, record.top_bearing, record.height, (flags & Glyph_run::whitespace) != 0);
                else
                    builder.join(advance, record.top_bearing, record.height);
            }
            builder.close();
        }
        // Line indexes without runs (empty lines) repeat the count before
        // them; after the last group its own line is the last to end.
        const std::int64_t next_line = i < all.size() ? all[i].line_index : std::int64_t { line } + 1;
        while (static_cast<std::int64_t>(metrics->line_ends.size()) < next_line)
            metrics->line_ends.push_back(grapheme_count(metrics->graphemes.size()));
    }
    return metrics;
}

} // namespace Vexa_runtimecore::Map_renderer
