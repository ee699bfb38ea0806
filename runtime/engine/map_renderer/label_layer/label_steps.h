#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// The arithmetic of one animation step of a label, apart from the graphics
// it is applied to. Durations count 20 ms steps.

// A move or turn `accumulated` ms in, advanced by `elapsed` ms: the new
// elapsed time, the progress (1 once done) and whether it is done.
struct Step_progress
{
    double elapsed;
    double progress;
    bool done;
};
Step_progress advance_step(double accumulated, double elapsed, std::uint8_t steps);

// A label's full opacity "o" as a byte; 0 for one that is not a number.
std::uint8_t whole_opacity(float full);

// One step of a fade of `steps` steps from `current` toward `full` (fading
// in) or 0 (fading out): the new opacity and the whole milliseconds of the
// fade so far. `prior` is that time before the step; when it is not known
// (0: the fade starts or turned back) it is read back from the current
// opacity, so a fade that reverses half-way takes as long back as it took
// out. Kept in whole milliseconds, a fade ends after exactly its steps
// rather than a step late for what the opacity byte cuts off.
struct Fade_step
{
    std::uint8_t opacity;
    std::uint32_t elapsed;
};
Fade_step fade_step(
    std::uint8_t current, float full, bool fading_out, std::uint32_t steps, std::uint32_t prior, double elapsed);

// The cubic ease-in-out over a duration of 1.
double ease_in_out(double progress, double start, double change);

// The angle at `progress` of a turn from `from` to `to` (degrees, (-180,
// 180]): along the shorter arc, except that a half turn turns away from
// upside down, judged by the label's angle on screen (less the map's
// rotation at the labeling pass).
double turned_angle(double from, double to, double progress, float pass_rotation);

} // namespace Vexa_runtimecore::Map_renderer
