#pragma once

#include <memory>
#include <utility>

namespace Vexa_runtimecore::Labeling {
template <int Dimension>
class Label_engine;
} // namespace Vexa_runtimecore::Labeling

namespace Vexa_runtimecore::Map_renderer {

class Layer;
class Layer_2D;

// The label engine of the map the layer is attached to, or null; null too
// while the layer is being destroyed (a label registration thread may ask
// then, and its destructor waits for that thread).
std::shared_ptr<Labeling::Label_engine<2>> attached_map_label_engine(Layer_2D& layer);

// What of a layer's own settings reaches the copies of its label classes
// that the label engine keeps; shared by every layer kind that labels.

// Both visibility flags set and a positive opacity; a NaN opacity (from a
// service's layer JSON) counts as opaque, as the label opacity takes it.
bool layer_shows_labels(const Layer& layer);
// The product of the layer's two opacities.
double layer_label_opacity(const Layer& layer);
// The effective minimum scale, then the effective maximum scale.
std::pair<double, double> layer_label_scale_range(const Layer& layer);

} // namespace Vexa_runtimecore::Map_renderer
