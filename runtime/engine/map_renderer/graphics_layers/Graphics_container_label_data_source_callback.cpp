/*
 * Turns a container's added, updated and removed graphics into feature keys under one data source
 * id and passes them to the label engine.
 */
#include "map_renderer/graphics_layers/Graphics_container_label_data_source_callback.h"

#include "labeling/engine/Label_engine.h"

namespace Vexa_runtimecore::Map_renderer {

Graphics_container_label_data_source_callback::Graphics_container_label_data_source_callback(
    std::weak_ptr<Labeling::Label_engine<2>> engine, std::int32_t data_source_id)
    : m_engine(std::move(engine))
    , m_data_source_id(data_source_id)
{ }

void Graphics_container_label_data_source_callback::relabel(const std::vector<std::int32_t>& ids) const
{
    // The locked pointer keeps the engine alive until features_changed returns, even if its last
    // other owner lets go meanwhile.
    const auto engine = m_engine.lock();
    if (!engine)
        return;
    std::vector<Labeling::Feature_key> keys;
    keys.reserve(ids.size());
    for (const std::int32_t id : ids)
        keys.push_back(Labeling::Feature_key { m_data_source_id, id });
    engine->features_changed(keys, m_data_source_id);
}

} // namespace Vexa_runtimecore::Map_renderer
