/*
 * Ties the container's callback interface to one engine, chosen at construction and never null,
 * since reports are forwarded without a check.
 */
#pragma once

#include "map_renderer/graphics_layers/Graphics_container.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Temporal_renderer_engine;

// Passes a graphics container's change reports on to the track engine.
class Temporal_renderer_callback : public Graphics_container::Content_changed_callback
{
public:
    explicit Temporal_renderer_callback(std::shared_ptr<Temporal_renderer_engine> engine);

    void on_graphics_added(std::vector<std::int32_t> ids) override;
    void on_graphics_updated(std::vector<std::int32_t> ids) override;
    void on_graphics_removed(std::vector<std::int32_t> ids) override;

private:
    // Shared ownership keeps the engine alive as long as this callback; the engine's own links to
    // layer and renderer are weak.
    std::shared_ptr<Temporal_renderer_engine> m_sp_engine;
};

} // namespace Vexa_runtimecore::Map_renderer
