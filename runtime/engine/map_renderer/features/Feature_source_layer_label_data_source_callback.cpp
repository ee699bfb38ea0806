#include "map_renderer/features/Feature_source_layer_label_data_source_callback.h"

#include "labeling/engine/Label_engine.h"

namespace Vexa_runtimecore::Map_renderer {

using Feature_source_layer_label_data_source_callback
    = Feature_source_layer::Feature_source_layer_label_data_source_callback;

Feature_source_layer_label_data_source_callback::Feature_source_layer_label_data_source_callback(
    std::weak_ptr<Labeling::Label_engine<2>> engine, std::int32_t data_source_id)
    : m_engine(std::move(engine))
    , m_data_source_id(data_source_id)
{ }

void Feature_source_layer_label_data_source_callback::on_data_changed(
    const std::vector<Row_change>& changes, const Geometry::Envelope& /*extent*/)
{
    const auto engine = m_engine.lock();
    if (!engine)
        return;
    if (changes.empty()) {
        engine->set_view(nullptr);
        return;
    }
    std::vector<Labeling::Feature_key> keys;
    keys.reserve(changes.size());
    for (const Row_change& change : changes)
        keys.push_back(Labeling::Feature_key { m_data_source_id, change.object_id });
    engine->features_changed(keys, m_data_source_id);
}

} // namespace Vexa_runtimecore::Map_renderer
