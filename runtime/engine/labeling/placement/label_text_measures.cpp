/*
 * Collects the style values and text measures of a label family in the plain structures that line
 * layout and footprints work with.
 */
#include "labeling/placement/label_text_measures.h"

#include "labeling/engine/Label_family.h"
#include "labeling/engine/Label_footprint.h"
#include "labeling/placement/layout_along_line.h"
#include "labeling/text/Text_layout.h"

namespace Vexa_runtimecore::Labeling {

Line_label_style line_label_style_of(const Label_family& family)
{
    Line_label_style style;
    // The family must have a class here; only the class's symbol may be absent.
    const Label_class_& label_class = *family.label_class();
    style.upright = label_class.placement_flag();
    if (const auto symbol = label_class.symbol()) {
        style.line_height = symbol->font_metric_a();
        style.halo = symbol->halo_size_pixels();
        style.horizontal_alignment = symbol->horizontal_alignment();
    }
    return style;
}

Label_text_box text_box_of(const Label_family& family, bool along_line)
{
    Label_text_box text;
    text.origin_offset = family.text_origin_offset;
    text.width = family.label_width;
    text.height = family.label_height;
    // A straight label is described by its whole box alone, so its glyph list stays empty.
    if (!along_line)
        return text;
    text.halo = line_label_style_of(family).halo;
    // Without grapheme records the glyph list stays empty, while the box and the halo are still
    // filled in.
    if (const Grapheme_records* metrics = family.grapheme_records()) {
        text.glyphs.reserve(metrics->graphemes.size());
        for (const Map_renderer::Glyph_record& g : metrics->graphemes)
            text.glyphs.push_back({ g.x0, g.y0, g.x1, g.y1, g.whitespace });
    }
    return text;
}

} // namespace Vexa_runtimecore::Labeling
