#pragma once

#include <memory>
#include <string>

namespace Vexa_runtimecore::Cim_rasterizer {

class Text_placement;

// The text placement that label placement JSON (a label placement
// properties object) stands for; null for text that does not read, any
// failure included.
std::shared_ptr<Text_placement> read_label_placement_json(const std::string& text);

} // namespace Vexa_runtimecore::Cim_rasterizer
