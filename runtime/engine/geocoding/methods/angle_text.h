#pragma once

#include <string>

namespace Vexa_runtimecore::Geocoding {

// An angle in degrees from a text of degrees, minutes and seconds: "122°30'15\"W",
// "45 30 15", "45.5S", "E10", "45 30 N". S or W anywhere makes it negative, as
// does a leading minus; a minus together with a trailing N or E is a
// contradiction and fails with the engine's internal error. A hemisphere
// letter may stand apart from the numbers, but not alone. Number parts are read with the
// wide text-to-double conversion, whose errors propagate.
double parse_angle_text(const std::u16string& text);

} // namespace Vexa_runtimecore::Geocoding
