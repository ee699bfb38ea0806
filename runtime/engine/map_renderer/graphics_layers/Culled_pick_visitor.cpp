#include "map_renderer/graphics_layers/Culled_pick_visitor.h"

#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/sequences/Sequence_runs.h"

#include <algorithm>
#include <functional>

namespace Vexa_runtimecore::Map_renderer {

Culled_pick_visitor::Culled_pick_visitor(
    std::shared_ptr<HAL::Device> device, std::shared_ptr<Display_properties> display_state, const Sequences& sequences)
    : Sequence_pick_visitor(std::move(device), std::move(display_state), "culled pick")
{
    // Each key read once: the sort compares them many times.
    m_sequences.reserve(sequences.size());
    for (const auto* sequence : sequences)
        m_sequences.push_back({ (*sequence)->sort_key(), sequence });
    std::sort(m_sequences.begin(), m_sequences.end(), [](const Drawn& a, const Drawn& b) {
        return a.key != b.key ? a.key < b.key : std::less<const Sequence*>()(a.sequence->get(), b.sequence->get());
    });
}

std::shared_ptr<Culled_pick_visitor> Culled_pick_visitor::create(
    std::shared_ptr<HAL::Device> device, std::shared_ptr<Display_properties> display_state, const Sequences& sequences)
{
    return std::shared_ptr<Culled_pick_visitor>(
        new Culled_pick_visitor(std::move(device), std::move(display_state), sequences));
}

bool Culled_pick_visitor::begin(const std::shared_ptr<Graphic_buffer>& buffer)
{
    // The runs of the last pick answer another window.
    buffer->runs_for(key())->invalidate();
    set_changed(true);
    if (!Sequence_pick_visitor::begin(buffer))
        return false;
    // Only what the buffer has placed is drawn.
    for (const auto& drawn : m_sequences) {
        const auto& sequence = *drawn.sequence;
        if (sequence->in_buffer() && sequence->region().offset != -1 && sequence->owner() == buffer)
            visit(sequence);
    }
    // The runs are gathered: the buffer's own walk is not wanted.
    return false;
}

} // namespace Vexa_runtimecore::Map_renderer
