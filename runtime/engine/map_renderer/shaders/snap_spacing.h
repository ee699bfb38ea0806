#pragma once

namespace Vexa_runtimecore::Map_renderer {

// The grid's spacing for a resolution x > 0, a power of two within 2^-30 to
// 2^30, so that cells keep their screen size between two powers: from 1 up
// the smallest power not below x; below 1, with k = ceil(1 / x), one over the
// smallest power not below k / 2 (integer division), so 0.3 gives 0.5 and
// 0.5 gives 1.
double snap_spacing(double x);

} // namespace Vexa_runtimecore::Map_renderer
