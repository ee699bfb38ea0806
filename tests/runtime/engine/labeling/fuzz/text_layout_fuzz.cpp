// Fuzz entry: the input's bytes as a text through the layout its bytes
// choose, at detail level 4 in DejaVu Sans, with the trim flags and the
// horizontal alignment taken from the first byte. Every run's arrays must
// match its glyph count and the box must be finite.

#include "common/errors/Exception.h"
#include "labeling/text/Font_cache.h"
#include "labeling/text/Skia_font.h"
#include "labeling/text/Text_layout.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace Text = Vexa_runtimecore::Map_renderer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const auto font = Text::Font_cache::get(Text::Font_description::make("DejaVu Sans", 16, 16));
    if (size == 0)
        return 0;
    const int trim = data[0] & 15;
    const int alignment = data[0] >> 4 & 3;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const auto result = Text::Text_layout::for_text(text)->layout(font, 2, text, alignment, 3, 4, trim);
        for (const auto& run : result.runs) {
            const std::size_t count = run.glyph_ids.size();
            if (run.positions.size() != 2 * count + 2 || run.flags.size() != count || run.auxiliary.size() != count)
                std::abort();
        }
        if (!std::isfinite(result.width) || !std::isfinite(result.height))
            std::abort();
    } catch (const Vexa_runtimecore::Common::Exception&) {
    }
    return 0;
}
