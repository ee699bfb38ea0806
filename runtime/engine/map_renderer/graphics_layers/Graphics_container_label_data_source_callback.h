#pragma once

#include "map_renderer/graphics_layers/Graphics_container.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Labeling {
template <int Dimension>
class Label_engine;
} // namespace Vexa_runtimecore::Labeling

namespace Vexa_runtimecore::Map_renderer {

// Listens to a container whose graphics a label data source hands out and
// asks the label engine to label the changed ones again, by key alone. Holds
// the engine weakly: once it is gone, changes are dropped.
class Graphics_container_label_data_source_callback : public Graphics_container::Content_changed_callback
{
public:
    Graphics_container_label_data_source_callback(
        std::weak_ptr<Labeling::Label_engine<2>> engine, std::int32_t data_source_id);

    void on_graphics_added(std::vector<std::int32_t> ids) override { relabel(ids); }
    void on_graphics_updated(std::vector<std::int32_t> ids) override { relabel(ids); }
    void on_graphics_removed(std::vector<std::int32_t> ids) override { relabel(ids); }

    std::int32_t data_source_id() const { return m_data_source_id; }

private:
    void relabel(const std::vector<std::int32_t>& ids) const;

    std::weak_ptr<Labeling::Label_engine<2>> m_engine;
    std::int32_t m_data_source_id;
};

} // namespace Vexa_runtimecore::Map_renderer
