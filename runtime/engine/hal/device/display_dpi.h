#pragma once

namespace Vexa_runtimecore::HAL {

// The display's dots per inch and the points per inch, held for the whole
// process and set by every map that is made; a value that is not positive
// takes its default (96 and 72). Lengths in points become pixels through
// their ratio, read afresh at each use.
void set_display_dpi(float display_dpi, float points_per_inch);
float display_dpi();
float points_per_inch();

} // namespace Vexa_runtimecore::HAL
