#include "geodatabase/display/display_ratio.h"

#include <atomic>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr float default_display_dpi = 96.0f;
constexpr float default_reference_dpi = 72.0f;

// Maps made on other threads set them; each value is read whole.
std::atomic<float> display_value { default_display_dpi };
std::atomic<float> reference_value { default_reference_dpi };

} // namespace

void set_display_dpi(float display, float reference)
{
    display_value = display > 0.0f ? display : default_display_dpi;
    reference_value = reference > 0.0f ? reference : default_reference_dpi;
}

float display_dpi()
{
    return display_value;
}

float reference_dpi()
{
    return reference_value;
}

} // namespace Vexa_runtimecore::Geodatabase
