/*
 * Builds sequences without texture or vertices, whose world width of -1 leaves wrapping off, and
 * stores the key and number unchanged.
 */
#include "map_renderer/sequences/Placeholder_sequence.h"

namespace Vexa_runtimecore::Map_renderer {

Placeholder_sequence::Placeholder_sequence(const Key& key, int value)
    : Sequence(nullptr, 0, 0, {}, 0, 0, 0, -1)
    , key_(key)
    , value_(value)
{ }

std::shared_ptr<Placeholder_sequence> Placeholder_sequence::create(const Key& key, int value)
{
    return std::shared_ptr<Placeholder_sequence>(new Placeholder_sequence(key, value));
}

} // namespace Vexa_runtimecore::Map_renderer
