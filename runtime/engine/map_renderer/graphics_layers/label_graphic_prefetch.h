#pragma once

#include "map_renderer/graphic/Graphic.h"

namespace Vexa_runtimecore::Map_renderer {

// Labelling visits graphics faster than memory hands them over: a container
// asks for a graphic a visit ahead (its object), then, once that has arrived,
// for what its visit reads first (its geometry and the first node of its
// attributes), so that the visit finds them in the cache. Only a request to
// the processor: nothing is read through a pointer it asks for.
inline void prefetch_label_graphic(const Graphic* graphic)
{
#if defined(__GNUC__)
    __builtin_prefetch(graphic);
#else
    (void)graphic;
#endif
}

inline void prefetch_label_values(const Graphic* graphic)
{
#if defined(__GNUC__)
    if (!graphic)
        return;
    __builtin_prefetch(graphic->geometry().get());
    const Attribute_map& attributes = graphic->attribute_map();
    if (attributes.empty())
        return;
    // A node holds its name and value over two cache lines.
    const auto* first = reinterpret_cast<const char*>(&*attributes.begin());
    __builtin_prefetch(first);
    __builtin_prefetch(first + 64);
#else
    (void)graphic;
#endif
}

} // namespace Vexa_runtimecore::Map_renderer
