#pragma once

namespace Vexa_runtimecore::Map_renderer {

// What a graphic buffer's draw runs over its sequences.
class Sequence_visitor
{
public:
    virtual ~Sequence_visitor() = default;
};

} // namespace Vexa_runtimecore::Map_renderer
