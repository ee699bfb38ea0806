#include "map_renderer/graphics_layers/Culled_pick_visitor.h"

#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/sequences/Sequence_runs.h"
#include "map_renderer/sequences/Sort_key.h"

#include <algorithm>
#include <functional>

namespace Vexa_runtimecore::Map_renderer {

Culled_pick_visitor::Culled_pick_visitor(std::shared_ptr<HAL::Device> device,
    std::shared_ptr<Display_properties> display_state, std::vector<std::shared_ptr<Sequence>> sequences)
    : Sequence_pick_visitor(std::move(device), std::move(display_state), "culled pick")
    , m_sequences(std::move(sequences))
{
    // In the buffer's order of drawing.
    std::sort(m_sequences.begin(), m_sequences.end(), [](const auto& a, const auto& b) {
        const Sort_key ka = a->sort_key();
        const Sort_key kb = b->sort_key();
        return ka != kb ? ka < kb : std::less<const Sequence*>()(a.get(), b.get());
    });
}

std::shared_ptr<Culled_pick_visitor> Culled_pick_visitor::create(std::shared_ptr<HAL::Device> device,
    std::shared_ptr<Display_properties> display_state, std::vector<std::shared_ptr<Sequence>> sequences)
{
    return std::shared_ptr<Culled_pick_visitor>(
        new Culled_pick_visitor(std::move(device), std::move(display_state), std::move(sequences)));
}

bool Culled_pick_visitor::begin(const std::shared_ptr<Graphic_buffer>& buffer)
{
    // The runs of the last pick answer another window.
    buffer->runs_for(key())->invalidate();
    set_changed(true);
    if (!Sequence_pick_visitor::begin(buffer))
        return false;
    // Only what the buffer has placed is drawn.
    for (const auto& sequence : m_sequences) {
        if (sequence->in_buffer() && sequence->region().offset != -1 && sequence->owner() == buffer)
            visit(sequence);
    }
    // The runs are gathered: the buffer's own walk is not wanted.
    return false;
}

} // namespace Vexa_runtimecore::Map_renderer
