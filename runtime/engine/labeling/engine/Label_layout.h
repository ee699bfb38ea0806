#pragma once

#include "labeling/engine/Glyph_placement.h"
#include "labeling/text/Text_layout.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// The layout the label layer draws one label with: the label text's own
// layout, and for a label that follows a line its glyph placements, onto
// which the glyphs are moved one by one. Immutable: new placements make a
// new layout (`with_placements`), so a symbol's copies may share it.
class Label_layout : public Text_layout
{
public:
    // std::invalid_argument without a text layout.
    static std::shared_ptr<Label_layout> create(
        std::shared_ptr<const Text_layout> glyph_metrics, std::vector<Labeling::Glyph_placement> placements);
    // The same text layout with other placements.
    std::shared_ptr<Label_layout> with_placements(std::vector<Labeling::Glyph_placement> placements) const;

    // Straight (no placements): the runs of the text with the box of
    // `measure`. Along a line: see `place_along_line`; the box has zero size.
    Glyph_runs layout(const std::shared_ptr<const Layout_engine_font>& font, float size, std::string_view text,
        int horizontal_alignment, int vertical_alignment, int detail_level, int trim_flags) const override;
    // The widest line by the number of line feeds times the line spacing
    // plus ascent and descent, aligned.
    Geometry::Envelope_2D measure(const std::shared_ptr<const Layout_engine_font>& font, float size,
        std::string_view text, int horizontal_alignment, int vertical_alignment, int trim_flags) const override;

    // Along a line: the box round the label's point (pixels, y up) of every
    // placed glyph's cell, its advance by the font's ascent and descent
    // turned with the glyph about its pen point. Empty when nothing is
    // placed, and for a straight label (`measure` holds its box).
    Geometry::Envelope_2D placed_extent(const std::shared_ptr<const Layout_engine_font>& font,
        std::string_view text, int horizontal_alignment, int vertical_alignment) const;

    const std::vector<Labeling::Glyph_placement>& glyph_placements() const { return placements_; }
    bool follows_line() const { return !placements_.empty(); }
    const std::shared_ptr<const Text_layout>& glyph_metrics() const { return glyph_metrics_; }

private:
    Label_layout(std::shared_ptr<const Text_layout> glyph_metrics, std::vector<Labeling::Glyph_placement> placements)
        : glyph_metrics_(std::move(glyph_metrics))
        , placements_(std::move(placements))
    { }

    // The placements are those of the engine's graphemes: one for each
    // cluster of glyphs (a cluster start, or a run's first glyph) whose
    // advances add up to more than nothing, in text order across the runs.
    // A cluster's first glyph goes to its placement's point (y up, pixels
    // from the label's point), the others after it along the placement's
    // direction by the advances between them; a cluster without advance
    // follows the glyph before it. White space takes its placement but
    // keeps to the direction of the glyph before it. Glyphs past the last
    // placement are flagged unplaced. Runs get an angle per glyph once a
    // placement turns.
    void place_along_line(Glyph_runs& runs) const;

    std::shared_ptr<const Text_layout> glyph_metrics_;
    std::vector<Labeling::Glyph_placement> placements_;
};

} // namespace Vexa_runtimecore::Map_renderer
