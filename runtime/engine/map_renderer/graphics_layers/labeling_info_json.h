#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Labeling {
class Label_class_;
} // namespace Vexa_runtimecore::Labeling

namespace Vexa_runtimecore::Map_renderer {

template <int Dimension>
class Labelable;

// Adds the label classes of a layer JSON's "labelingInfo" array to the
// layer, each read with a label text symbol of its own ("vexaTS" or CIM text
// symbols). Entries that give no valid class are skipped; the answer holds
// the classes added, in order. The whole array is read before any class is added, so a
// malformed or truncated one adds nothing and the JSON reader's error reaches
// the caller. Text that is not an array adds nothing.
std::vector<std::shared_ptr<Labeling::Label_class_>> add_label_classes_from_json(
    Labelable<2>& layer, const std::string& labeling_info);

} // namespace Vexa_runtimecore::Map_renderer
