#pragma once

namespace Vexa_runtimecore::Geodatabase {

// The display's dots per inch and the reference dots per inch, held for the
// whole process and set when a map is made; a value that is not positive
// takes its default (96 and 72). Symbols read the ratio afresh at each use.
// These belong to the map area and move there with it.
void set_display_dpi(float display_dpi, float reference_dpi);
float display_dpi();
float reference_dpi();

} // namespace Vexa_runtimecore::Geodatabase
