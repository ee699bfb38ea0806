#pragma once

#include <cstddef>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

template <int Dimension>
class Labelable;

// Adds the label classes of a layer JSON's "labelingInfo" array to the
// layer, each read with a label text symbol of its own ("vexaTS" or CIM text
// symbols). Entries that give no valid class are skipped; the answer is the
// number added. The whole array is read before any class is added, so a
// malformed one adds nothing: the JSON reader's error reaches the caller, and
// a text ending inside the array answers 0. Text that is not an array adds
// nothing.
std::size_t add_label_classes_from_json(Labelable<2>& layer, const std::string& labeling_info);

} // namespace Vexa_runtimecore::Map_renderer
