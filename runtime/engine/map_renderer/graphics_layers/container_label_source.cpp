/*
 * Ties a container's graphics to a label engine in both directions: the engine reads them through
 * a data source, and a listener reports their changes. Both functions work on the caller's
 * callback and source_id, so that detach can undo what attach stored there.
 */
#include "map_renderer/graphics_layers/container_label_source.h"

#include "labeling/engine/Label_engine.h"
#include "map_renderer/graphics_layers/Graphics_container.h"
#include "map_renderer/graphics_layers/Graphics_container_label_data_source.h"
#include "map_renderer/graphics_layers/Graphics_container_label_data_source_callback.h"

namespace Vexa_runtimecore::Map_renderer {

std::int32_t attach_container_label_source(Graphics_container& container,
    std::weak_ptr<const Graphics_container> source_container, const std::shared_ptr<Labeling::Label_engine<2>>& engine,
    std::shared_ptr<Graphics_container_label_data_source_callback>& callback, std::int32_t& source_id)
{
    source_id = engine->add_data_source(
        std::make_shared<Graphics_container_label_data_source>(std::move(source_container)));
    // The engine reads a source only once it is shown; the layer's own
    // visibility reaches the engine through its class copies instead.
    engine->set_data_source_visible(source_id, true);
    // Made after the source, since it needs the id. Detach before attaching again: the container
    // is given only a raw pointer to it.
    callback = std::make_shared<Graphics_container_label_data_source_callback>(engine, source_id);
    container.add_listener(callback.get());
    return source_id;
}

void detach_container_label_source(Graphics_container& container,
    const std::shared_ptr<Labeling::Label_engine<2>>& engine,
    std::shared_ptr<Graphics_container_label_data_source_callback>& callback, std::int32_t& source_id)
{
    if (callback) {
        // Taken off the container before the reset, which may destroy the listener.
        container.remove_listener(callback.get());
        callback.reset();
    }
    if (source_id != -1 && engine)
        engine->remove_data_source(source_id);
    // With -1 and a null callback, a second detach does nothing.
    source_id = -1;
}

} // namespace Vexa_runtimecore::Map_renderer
