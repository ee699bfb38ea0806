#pragma once

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Labeling {
template <int Dimension>
class Label_engine;
} // namespace Vexa_runtimecore::Labeling

namespace Vexa_runtimecore::Map_renderer {

class Graphics_container;
class Graphics_container_label_data_source_callback;

// What both graphics layers do to label their graphics: a data source over
// the container registered with the engine and shown, and a listener on the
// container that asks the engine to relabel changed graphics. The callback
// and id are the layer's own members; the id is -1 while none is registered.
// The source holds the container weakly (source_container, the same object).
std::int32_t attach_container_label_source(Graphics_container& container,
    std::weak_ptr<const Graphics_container> source_container, const std::shared_ptr<Labeling::Label_engine<2>>& engine,
    std::shared_ptr<Graphics_container_label_data_source_callback>& callback, std::int32_t& source_id);
// The engine may be gone.
void detach_container_label_source(Graphics_container& container,
    const std::shared_ptr<Labeling::Label_engine<2>>& engine,
    std::shared_ptr<Graphics_container_label_data_source_callback>& callback, std::int32_t& source_id);

} // namespace Vexa_runtimecore::Map_renderer
