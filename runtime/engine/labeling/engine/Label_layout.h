#pragma once

#include "labeling/engine/Glyph_placement.h"
#include "labeling/text/Text_layout.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// The layout the label layer draws one label with: the label text's own
// layout, and for a label that follows a line its glyph placements, onto
// which the glyphs are moved one by one.
class Label_layout : public Text_layout
{
public:
    // std::invalid_argument without a text layout.
    static std::shared_ptr<Label_layout> create(
        std::shared_ptr<const Text_layout> glyph_metrics, std::vector<Labeling::Glyph_placement> placements);

    // Straight: the runs of the text with the box of `measure`. Along a
    // line: every visible glyph (a cluster start that is not white space) at
    // its placement, the others after it along its direction, and a box of
    // zero size. There is a placement per character: a blank's is skipped.
    Glyph_runs layout(const std::shared_ptr<const Layout_engine_font>& font, float size, std::string_view text,
        int horizontal_alignment, int vertical_alignment, int detail_level, int trim_flags) const override;
    // The widest line by the number of line feeds times the line spacing
    // plus ascent and descent, aligned.
    Geometry::Envelope_2D measure(const std::shared_ptr<const Layout_engine_font>& font, float size,
        std::string_view text, int horizontal_alignment, int vertical_alignment, int trim_flags) const override;

    const std::vector<Labeling::Glyph_placement>& glyph_placements() const { return placements_; }

private:
    Label_layout(std::shared_ptr<const Text_layout> glyph_metrics, std::vector<Labeling::Glyph_placement> placements)
        : glyph_metrics_(std::move(glyph_metrics))
        , placements_(std::move(placements))
    { }

    void place_along_line(Glyph_runs& runs) const;

    std::shared_ptr<const Text_layout> glyph_metrics_;
    std::vector<Labeling::Glyph_placement> placements_;
};

} // namespace Vexa_runtimecore::Map_renderer
