#pragma once

#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// Texts with typographic degree, minute and second marks rewritten to the
// engine's '*', '\'' and '"'; lists of plain ASCII come back unchanged.
// "from_degree_minute_second: bad utf8 char" for text that is no UTF-8.
std::vector<std::string> ascii_angle_marks(const std::vector<std::string>& texts);

} // namespace Vexa_runtimecore::Geometry
