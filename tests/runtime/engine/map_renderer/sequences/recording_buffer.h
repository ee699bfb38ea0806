/*
 * Notes the kind of each geometry and property notification before passing it on to the real
 * buffer, so a test sees the calls in order while the buffer still behaves normally.
 */
#pragma once

#include "map_renderer/sequences/Graphic_buffer.h"

#include <utility>
#include <vector>

// A graphic buffer that records the change notifications its sequences send.
class Recording_buffer : public Vexa_runtimecore::Map_renderer::Graphic_buffer
{
public:
    // The base class gets a null context, so this buffer is built without a device behind it.
    explicit Recording_buffer(int index_usage = 0)
        : Graphic_buffer(nullptr, index_usage)
    { }

    void update_sequence(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Sequence>& sequence, int kind,
        const Vexa_runtimecore::Map_renderer::Vertex_store* old_store) override
    {
        geometry_kinds.push_back(kind);
        Graphic_buffer::update_sequence(sequence, kind, old_store);
    }
    void sequence_changed(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Sequence>& sequence, int kind) override
    {
        property_kinds.push_back(kind);
        Graphic_buffer::sequence_changed(sequence, kind);
    }
    // Empties both lists, so that a test can check only what follows its setup.
    void forget() { geometry_kinds.clear(), property_kinds.clear(); }

    std::vector<int> geometry_kinds;
    std::vector<int> property_kinds;
};
