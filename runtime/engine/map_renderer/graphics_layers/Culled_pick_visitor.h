#pragma once

#include "map_renderer/shaders/Sequence_pick_visitor.h"

#include <memory>
#include <unordered_set>

namespace Vexa_runtimecore::Map_renderer {

// A pixel pick that draws only the sequences of the graphics that may reach
// its window: its runs, under their own key, are gathered afresh for each
// pick from the pick ids given, so the rest of the buffer is never drawn.
class Culled_pick_visitor : public Sequence_pick_visitor
{
public:
    static std::shared_ptr<Culled_pick_visitor> create(std::shared_ptr<HAL::Device> device,
        std::shared_ptr<Display_properties> display_state, std::unordered_set<int> pick_ids);

    bool begin(const std::shared_ptr<Graphic_buffer>& buffer) override;
    bool accepts(int vertex_bytes, const std::shared_ptr<Sequence>& sequence) override;

private:
    Culled_pick_visitor(std::shared_ptr<HAL::Device> device, std::shared_ptr<Display_properties> display_state,
        std::unordered_set<int> pick_ids);

    std::unordered_set<int> m_pick_ids;
};

} // namespace Vexa_runtimecore::Map_renderer
