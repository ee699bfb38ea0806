#pragma once

#include "labeling/classes/Grapheme_metrics.h"
#include "labeling/text/Glyph_runs.h"

#include <memory>

namespace Vexa_runtimecore::Map_renderer {

class Layout_engine_font;

// Grapheme metrics of a text laid out by the text stack, with the layout
// they were measured from.
class Grapheme_metrics : public Labeling::Grapheme_metrics
{
public:
    // The runs must carry glyph flags (detail level 4): a glyph that starts
    // a character cluster starts a grapheme, the others join the current
    // one. Runs are grouped by line index; a grapheme never spans two runs.
    static std::shared_ptr<Grapheme_metrics> measure(Glyph_runs runs, const Layout_engine_font& font);

    Glyph_runs runs;
    float width = 0;
    float height = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
