// The feature layer as a label source: its data source registered with the
// map's label engine, the row changes forwarded to it, and the layer
// settings that reach its label classes.

#include "labeling/engine/Label_engine.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/features/Feature_source_layer_label_data_source.h"
#include "map_renderer/features/Feature_source_layer_label_data_source_callback.h"
#include "map_renderer/graphics_layers/layer_label_state.h"

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Labeling::Label_engine<2>> Feature_source_layer::label_engine()
{
    return attached_map_label_engine(*this);
}

std::int32_t Feature_source_layer::attach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine)
{
    const auto self = std::static_pointer_cast<Feature_source_layer>(shared_from_this());
    label_source_id_ = engine->add_data_source(std::make_shared<Feature_source_layer_label_data_source>(self));
    // The engine reads a source only once it is shown; the layer's own
    // visibility reaches the engine through its class copies instead.
    engine->set_data_source_visible(label_source_id_, true);
    label_callback_ = std::make_shared<Feature_source_layer_label_data_source_callback>(engine, label_source_id_);
    if (feature_source_)
        feature_source_->add_data_changed_callback(label_callback_);
    return label_source_id_;
}

void Feature_source_layer::detach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine)
{
    if (label_callback_) {
        if (feature_source_)
            feature_source_->remove_data_changed_callback(label_callback_.get());
        label_callback_.reset();
    }
    if (label_source_id_ != -1 && engine)
        engine->remove_data_source(label_source_id_);
    label_source_id_ = -1;
}

bool Feature_source_layer::is_labelable()
{
    return layer_shows_labels(*this);
}

double Feature_source_layer::label_opacity()
{
    return layer_label_opacity(*this);
}

std::pair<double, double> Feature_source_layer::label_scale_range()
{
    return layer_label_scale_range(*this);
}

void Feature_source_layer::on_opacity_changed()
{
    notify(Labelable::opacity_changed);
}

void Feature_source_layer::on_max_scale_changed()
{
    Canvas_layer::on_max_scale_changed();
    notify(Labelable::scale_range_changed);
}

void Feature_source_layer::on_min_scale_changed()
{
    Canvas_layer::on_min_scale_changed();
    notify(Labelable::scale_range_changed);
}

} // namespace Vexa_runtimecore::Map_renderer
