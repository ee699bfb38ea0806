#pragma once

#include <QtGlobal>

namespace VexaRuntimeQt {

// A graphics search in device pixels: the logical point and tolerance
// scaled by the screen's pixel ratio (the tolerance at least one logical
// pixel), at most `max_results` ids (10 when negative).
struct Graphics_search
{
    int x = 0;
    int y = 0;
    unsigned tolerance = 0;
    int max_results = 10;
};

// Huge or non-finite values saturate instead of overflowing.
Graphics_search graphics_search(float x, float y, int tolerance, int max_results, double ratio);

// The primary screen's device pixel ratio; 1 without a screen. On the GUI
// thread.
double primary_screen_ratio();

} // namespace VexaRuntimeQt
