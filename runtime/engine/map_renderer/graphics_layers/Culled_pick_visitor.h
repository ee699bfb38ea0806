#pragma once

#include "map_renderer/shaders/Sequence_pick_visitor.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// A pixel pick that draws only the sequences given, those of the graphics
// that may reach its window: its runs, under their own key, are gathered
// afresh for each pick from them alone, so the rest of the buffer is neither
// walked nor drawn.
class Culled_pick_visitor : public Sequence_pick_visitor
{
public:
    static std::shared_ptr<Culled_pick_visitor> create(std::shared_ptr<HAL::Device> device,
        std::shared_ptr<Display_properties> display_state, std::vector<std::shared_ptr<Sequence>> sequences);

    bool begin(const std::shared_ptr<Graphic_buffer>& buffer) override;

private:
    Culled_pick_visitor(std::shared_ptr<HAL::Device> device, std::shared_ptr<Display_properties> display_state,
        std::vector<std::shared_ptr<Sequence>> sequences);

    std::vector<std::shared_ptr<Sequence>> m_sequences;
};

} // namespace Vexa_runtimecore::Map_renderer
