// The graphics layer as a label source: its data source registered with the
// map's label engine, and the layer settings that reach its label classes.

#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/graphics_layers/container_label_source.h"
#include "map_renderer/graphics_layers/layer_label_state.h"

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Labeling::Label_engine<2>> Graphics_layer::label_engine()
{
    return attached_map_label_engine(*this);
}

std::int32_t Graphics_layer::attach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine)
{
    const auto self = std::static_pointer_cast<const Graphics_layer>(shared_from_this());
    return attach_container_label_source(*this, std::static_pointer_cast<const Graphics_container>(self), engine,
        m_sp_label_source_callback, m_label_source_id);
}

void Graphics_layer::detach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine)
{
    detach_container_label_source(*this, engine, m_sp_label_source_callback, m_label_source_id);
}

bool Graphics_layer::is_labelable()
{
    return layer_shows_labels(*this);
}

double Graphics_layer::label_opacity()
{
    return layer_label_opacity(*this);
}

std::pair<double, double> Graphics_layer::label_scale_range()
{
    return layer_label_scale_range(*this);
}

void Graphics_layer::on_visibility_changed()
{
    notify(Labelable::visibility_changed);
    if (effective_visible() && effective_opacity() > 0)
        return;
    drain_requests(m_render_queue, true, [](Hit_test_request_details&) {});
    drain_requests(pending_requests, true, [](Hit_test_request_details&) {});
}

void Graphics_layer::on_opacity_changed()
{
    notify(Labelable::opacity_changed);
}

void Graphics_layer::on_max_scale_changed()
{
    notify(Labelable::scale_range_changed);
}

void Graphics_layer::on_min_scale_changed()
{
    notify(Labelable::scale_range_changed);
}

} // namespace Vexa_runtimecore::Map_renderer
