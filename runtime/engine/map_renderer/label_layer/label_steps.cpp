/*
 * Computes progress, opacity and angle for one animation step, without touching any graphic. Moves
 * and turns go through advance_step, whose progress is then eased; fades are linear and work on
 * whole bytes and whole milliseconds. Nothing is kept between calls, so the caller passes in the
 * time so far and stores the result.
 */
#include "map_renderer/label_layer/label_steps.h"

#include "labeling/values/angle_degrees.h"
#include "labeling/values/ease.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr double step_milliseconds = 20.0;
constexpr int ease_in_out_cubic = 6;

} // namespace

Step_progress advance_step(double accumulated, double elapsed, std::uint8_t steps)
{
    Step_progress step { accumulated + elapsed, 1.0, true };
    // No steps means done at once, and avoids a division by zero.
    if (steps == 0)
        return step;
    step.progress = step.elapsed / (steps * step_milliseconds);
    step.done = step.progress >= 1;
    if (step.done)
        step.progress = 1;
    return step;
}

std::uint8_t whole_opacity(float full)
{
    if (!(full > 0))
        return 0;
    return full >= 255 ? 255 : static_cast<std::uint8_t>(full);
}

Fade_step fade_step(
    std::uint8_t current, float full, bool fading_out, std::uint32_t steps, std::uint32_t prior, double elapsed)
{
    const std::uint8_t whole = whole_opacity(full);
    const float duration = static_cast<float>(steps) * static_cast<float>(step_milliseconds);
    if (duration == 0)
        return { fading_out ? std::uint8_t { 0 } : whole, 0 };
    // A label of full opacity 0 has nowhere to fade to.
    if (whole == 0)
        return { 0, 0 };
    const auto o = static_cast<float>(whole);
    const std::uint8_t done = fading_out ? static_cast<std::uint8_t>(whole - current) : current;
    // Reversing at opacity 102 of 255 with a 500 ms fade: going out, 153 is done, which reads back
    // as 300 ms.
    const double before = prior != 0 ? prior : static_cast<double>(static_cast<float>(done) * duration / o);
    // The cap of 1000000 ms fits the 20 bits the fade word has for the elapsed time.
    const auto total = static_cast<std::uint32_t>(std::lround(std::clamp(before + elapsed, 0.0, 1.0e6)));
    const float value = static_cast<float>(total) / duration * o;
    const auto reached = static_cast<std::uint8_t>(std::clamp(value, 0.0f, o));
    return { fading_out ? static_cast<std::uint8_t>(whole - reached) : reached, total };
}

double ease_in_out(double progress, double start, double change)
{
    return ease(ease_in_out_cubic, progress, start, change, 1.0);
}

double turned_angle(double from, double to, double progress, float pass_rotation)
{
    const double a = normalize_longitude_degrees(from);
    const double n = normalize_longitude_degrees(to);
    const double d = normalize_longitude_degrees(a - n);
    // Brings -180 and 180 to the same span, so both are seen as a half turn.
    const double span = d < 0 ? d + 360 : d;
    if (std::abs(span - 180) < 0.01) {
        const double on_screen = normalize_longitude_degrees(a - pass_rotation);
        const double upright = on_screen < 0 ? on_screen + 360 : on_screen;
        // With no map rotation, a label at 90 turns by -180 and so passes through 0, not 180.
        const double turn = upright < 180 ? -std::abs(span) : std::abs(span);
        return normalize_longitude_degrees(a + ease_in_out(progress, 0, turn));
    }
    const double share = ease_in_out(progress, 0, 1);
    // Normalising the difference picks the shorter arc: from 170 to -170 it is 20, not -340.
    return normalize_longitude_degrees(a + share * normalize_longitude_degrees(n - a));
}

} // namespace Vexa_runtimecore::Map_renderer
