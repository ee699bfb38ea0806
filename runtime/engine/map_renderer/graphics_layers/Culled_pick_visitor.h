#pragma once

#include "map_renderer/sequences/Sort_key.h"
#include "map_renderer/shaders/Sequence_pick_visitor.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// A pixel pick that draws only the sequences given, those of the graphics
// that may reach its window: its runs, under their own key, are gathered
// afresh for each pick from them alone, so the rest of the buffer is neither
// walked nor drawn. The sequences are held by their owners, which must keep
// them (under the layer's lock) until the pick is drawn: a pick names
// hundreds of sequences scattered through memory, and taking a reference to
// each would cost a cache miss apiece twice over.
class Culled_pick_visitor : public Sequence_pick_visitor
{
public:
    using Sequences = std::vector<const std::shared_ptr<Sequence>*>;

    static std::shared_ptr<Culled_pick_visitor> create(std::shared_ptr<HAL::Device> device,
        std::shared_ptr<Display_properties> display_state, const Sequences& sequences);

    bool begin(const std::shared_ptr<Graphic_buffer>& buffer) override;

private:
    Culled_pick_visitor(std::shared_ptr<HAL::Device> device, std::shared_ptr<Display_properties> display_state,
        const Sequences& sequences);

    struct Drawn
    {
        Sort_key key;
        const std::shared_ptr<Sequence>* sequence;
    };
    // In the buffer's order of drawing.
    std::vector<Drawn> m_sequences;
};

} // namespace Vexa_runtimecore::Map_renderer
