/*
 * Splits UTF-16 text into runs of one direction, listed from left to right as they appear on
 * screen. Plain left-to-right text is answered without ICU, text of one direction gets a single
 * run, and mixed text gets the runs ICU finds.
 */
#include "labeling/text/Bidi_runs.h"

#include <unicode/ubidi.h>

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

bool Bidi_runs::compute(const char16_t* text, std::int32_t length)
{
    // Cleared first, so a failed call leaves no runs of an earlier text.
    runs_.clear();
    if (bidi_ == nullptr || text == nullptr || length < 0)
        return false;
    // Empty text passes this test too and gets one run of length 0.
    if (std::all_of(text, text + length, [](char16_t unit) { return unit < Bidi_runs::first_right_to_left_unit; })) {
        // No character below the bound is of a right-to-left class, nor an
        // Arabic number or an embedding: ICU would find the text all left to
        // right.
        runs_.push_back({ 0, length, Visual_run::left_to_right });
        return true;
    }
    UErrorCode error = U_ZERO_ERROR;
    // The first strong character sets the paragraph direction, left to right if there is none. ICU
    // keeps the text pointer without copying.
    ubidi_setPara(bidi_, text, length, UBIDI_DEFAULT_LTR, nullptr, &error);
    if (U_FAILURE(error))
        return false;
    const UBiDiDirection direction = ubidi_getDirection(bidi_);
    if (direction != UBIDI_MIXED) {
        runs_.push_back({ 0, length, direction == UBIDI_RTL ? Visual_run::right_to_left : Visual_run::left_to_right });
        return true;
    }
    const std::int32_t count = ubidi_countRuns(bidi_, &error);
    if (U_FAILURE(error))
        return false;
    runs_.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        Visual_run run;
        // Two Hebrew letters followed by "ab" give the run starting at 2 first, then the one at 0.
        const UBiDiDirection run_direction = ubidi_getVisualRun(bidi_, i, &run.logical_start, &run.length);
        run.direction = run_direction == UBIDI_RTL ? Visual_run::right_to_left : Visual_run::left_to_right;
        runs_.push_back(run);
    }
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
