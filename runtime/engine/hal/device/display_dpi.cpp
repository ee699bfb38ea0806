#include "hal/device/display_dpi.h"

#include <atomic>

namespace Vexa_runtimecore::HAL {

namespace {

constexpr float default_display_dpi = 96.0f;
constexpr float default_points_per_inch = 72.0f;

// Maps made on other threads set them; each value is read whole.
std::atomic<float> display_dpi_value { default_display_dpi };
std::atomic<float> points_per_inch_value { default_points_per_inch };

} // namespace

void set_display_dpi(float display, float points)
{
    display_dpi_value = display > 0.0f ? display : default_display_dpi;
    points_per_inch_value = points > 0.0f ? points : default_points_per_inch;
}

float display_dpi()
{
    return display_dpi_value;
}

float points_per_inch()
{
    return points_per_inch_value;
}

} // namespace Vexa_runtimecore::HAL
