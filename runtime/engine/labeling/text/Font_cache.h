#pragma once

#include "labeling/text/Font_description.h"

#include <memory>

namespace Vexa_runtimecore::Map_renderer {

class Skia_font;

// The process's font instances by description, kept until it ends. Sizes
// closer than half a pixel share an instance (the first size asked for wins),
// so every label of a family and style reuses one set of glyph caches.
class Font_cache
{
public:
    // The cached instance for an equal description, else a new one stored
    // under it; the whole look-up-or-create step holds the cache's lock.
    static std::shared_ptr<Skia_font> get(const Font_description& description);
};

} // namespace Vexa_runtimecore::Map_renderer
