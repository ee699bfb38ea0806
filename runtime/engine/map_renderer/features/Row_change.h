#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// One row change as a source reports it to its listeners.
struct Row_change
{
    enum Kind : std::int32_t { added = 0, updated = 1, deleted = 2 };

    std::int64_t object_id = 0;
    std::int32_t kind = added;

    bool operator==(const Row_change& other) const { return object_id == other.object_id && kind == other.kind; }
};

} // namespace Vexa_runtimecore::Map_renderer
