/*
 * Snaps a resolution to a power of two by bit shifts, once the range checks have kept every value
 * within 32 bits.
 */
#include "map_renderer/shaders/snap_spacing.h"

#include "hal/device/render_support.h"

#include <cmath>
#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr double largest = 1073741824.0; // 2^30
constexpr double smallest = 1.0 / largest;

double power_of_two_above(std::uint32_t n_minus_1)
{
    return static_cast<double>(std::uint32_t { 1 } << (HAL::highest_set_bit(n_minus_1) + 1));
}

} // namespace

double snap_spacing(double x)
{
    if (x >= largest)
        return largest;
    if (x >= 1)
        return power_of_two_above(static_cast<std::uint32_t>(std::ceil(x)) - 1);
    // Written as a negation so that NaN lands here too, along with zero and negatives, before 1 /
    // x.
    if (!(x > smallest))
        return smallest;
    const auto k = static_cast<std::uint32_t>(std::ceil(1 / x));
    return 1 / power_of_two_above(k / 2 - 1);
}

} // namespace Vexa_runtimecore::Map_renderer
