#pragma once

#include "labeling/text/Font_description.h"
#include "labeling/text/Layout_engine_font.h"

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// The OpenType tables of every face the process has asked for, kept until it
// ends. A face is a family with its style flags: all sizes of it share one
// list, so each table is read once per face.
class Font_table_cache
{
public:
    // Under the cache's lock: the face's table with the tag, read through
    // the loader the first time (an empty or missing table is remembered as
    // such); the start of its bytes, or null when it is empty.
    static const void* get(
        const Layout_engine_font::Font_table_factory& loader, const Font_description& face, std::uint32_t tag);
    // The same table as a whole (its bytes possibly empty); never null.
    static const Layout_engine_font::Font_table& table(
        const Layout_engine_font::Font_table_factory& loader, const Font_description& face, std::uint32_t tag);
};

} // namespace Vexa_runtimecore::Map_renderer
