#pragma once

namespace Vexa_runtimecore::Map_renderer {

// A map x brought into [-w/2, w/2] for a world of width w that wraps round;
// unchanged when w is 0 or less.
double wrap_x(double x, double world_width);

} // namespace Vexa_runtimecore::Map_renderer
