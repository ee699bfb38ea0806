#include "map_renderer/graphics_layers/Culled_pick_visitor.h"

#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/sequences/Sequence_runs.h"

namespace Vexa_runtimecore::Map_renderer {

Culled_pick_visitor::Culled_pick_visitor(std::shared_ptr<HAL::Device> device,
    std::shared_ptr<Display_properties> display_state, std::unordered_set<int> pick_ids)
    : Sequence_pick_visitor(std::move(device), std::move(display_state), "culled pick")
    , m_pick_ids(std::move(pick_ids))
{ }

std::shared_ptr<Culled_pick_visitor> Culled_pick_visitor::create(std::shared_ptr<HAL::Device> device,
    std::shared_ptr<Display_properties> display_state, std::unordered_set<int> pick_ids)
{
    return std::shared_ptr<Culled_pick_visitor>(
        new Culled_pick_visitor(std::move(device), std::move(display_state), std::move(pick_ids)));
}

bool Culled_pick_visitor::begin(const std::shared_ptr<Graphic_buffer>& buffer)
{
    // The runs of the last pick answer another window.
    buffer->runs_for(key())->invalidate();
    set_changed(true);
    return Sequence_pick_visitor::begin(buffer);
}

bool Culled_pick_visitor::accepts(int vertex_bytes, const std::shared_ptr<Sequence>& sequence)
{
    return m_pick_ids.count(sequence->pick_id()) != 0 && Sequence_pick_visitor::accepts(vertex_bytes, sequence);
}

} // namespace Vexa_runtimecore::Map_renderer
