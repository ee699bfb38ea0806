#include "map_renderer/graphics_layers/layer_label_state.h"

#include "map_renderer/map/Layer.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

bool layer_shows_labels(const Layer& layer)
{
    const float opacity = layer.effective_opacity();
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
