#pragma once

#include "map_renderer/features/Feature_source_layer.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Labeling {
template <int Dimension>
class Label_engine;
} // namespace Vexa_runtimecore::Labeling

namespace Vexa_runtimecore::Map_renderer {

// Listens to the feature source whose rows a label data source hands out
// and asks the label engine to read the changed rows again, by key alone;
// an empty change list (the source was refilled) relabels the whole view.
// Holds the engine weakly: once it is gone, changes are dropped.
class Feature_source_layer::Feature_source_layer_label_data_source_callback
    : public Feature_cache::Data_source::Data_changed_callback
{
public:
    Feature_source_layer_label_data_source_callback(
        std::weak_ptr<Labeling::Label_engine<2>> engine, std::int32_t data_source_id);

    void on_data_changed(const std::vector<Row_change>& changes, const Geometry::Envelope& extent) override;

    std::int32_t data_source_id() const { return m_data_source_id; }

private:
    std::weak_ptr<Labeling::Label_engine<2>> m_engine;
    std::int32_t m_data_source_id;
};

} // namespace Vexa_runtimecore::Map_renderer
