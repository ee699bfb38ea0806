/*
 * Each report runs the engine method of the same name directly, before the call returns, so an
 * exception the engine throws, for instance over a track id that is no text, passes through to
 * whoever made the report.
 */
#include "map_renderer/temporal/Temporal_renderer_callback.h"

#include "map_renderer/temporal/Temporal_renderer_engine.h"

namespace Vexa_runtimecore::Map_renderer {

Temporal_renderer_callback::Temporal_renderer_callback(std::shared_ptr<Temporal_renderer_engine> engine)
    : m_sp_engine(std::move(engine))
{ }

void Temporal_renderer_callback::on_graphics_added(std::vector<std::int32_t> ids)
{
    m_sp_engine->on_graphics_added(ids);
}

void Temporal_renderer_callback::on_graphics_updated(std::vector<std::int32_t> ids)
{
    m_sp_engine->on_graphics_updated(ids);
}

void Temporal_renderer_callback::on_graphics_removed(std::vector<std::int32_t> ids)
{
    m_sp_engine->on_graphics_removed(ids);
}

} // namespace Vexa_runtimecore::Map_renderer
