#pragma once

namespace Vexa_runtimecore::Labeling {

// The shift by whole periods `width` that brings x into [-width/2, width/2):
// 0 when the world does not wrap (width not positive) or x is not finite.
// Computed by division, so its time does not depend on how far x lies out.
double wrap_shift(double x, double width);

} // namespace Vexa_runtimecore::Labeling
