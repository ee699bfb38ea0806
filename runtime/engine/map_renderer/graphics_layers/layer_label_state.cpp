/*
 * Answers, from a layer's effective settings and the map it is attached to, what labelling needs
 * to know about the layer.
 */
#include "map_renderer/graphics_layers/layer_label_state.h"

#include "labeling/engine/Label_engine.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/map/Map.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Labeling::Label_engine<2>> attached_map_label_engine(Layer_2D& layer)
{
    auto self = layer.weak_from_this().lock();
    if (!self)
        return nullptr;
    const Layer_change_scope scope(std::move(self));
    // attached() is asked first, so that map() is used only on an attached layer.
    return scope.attached() ? scope.map()->label_engine() : nullptr;
}

bool layer_shows_labels(const Layer& layer)
{
    const float opacity = layer.effective_opacity();
    // NaN > 0 is false, so NaN needs a test of its own; 0 and negative values hide the labels.
    return layer.effective_visible() && (std::isnan(opacity) || opacity > 0);
}

double layer_label_opacity(const Layer& layer)
{
    return layer.effective_opacity();
}

std::pair<double, double> layer_label_scale_range(const Layer& layer)
{
    return { layer.effective_min_scale(), layer.effective_max_scale() };
}

} // namespace Vexa_runtimecore::Map_renderer
