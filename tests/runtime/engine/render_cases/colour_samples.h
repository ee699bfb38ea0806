#pragma once

#include "Render_case.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Render_cases {

// A pixel whose colour a case fixes, beside its expected image: a marker's
// colour where its placement must put it, or the background where it must
// not be. Written [x, y, [r, g, b, a], tolerance] in device pixels (column
// and row from the top left) with a straight colour.
struct Colour_sample
{
    int x = 0;
    int y = 0;
    std::array<std::uint8_t, 4> rgba {};
    int tolerance = 0;
};

// The case's "samples" (none when it has no such member); Case_error for a
// sample that is malformed or outside the image.
std::vector<Colour_sample> colour_samples_of(const Render_case& render_case);

// One line for every sample whose pixel strays from its colour by more than
// its tolerance in a channel (premultiplied, as the bitmap keeps it).
std::vector<std::string> failed_colour_samples(
    const std::vector<Colour_sample>& samples, const Vexa_runtimecore::Kit::Bitmap& image);

} // namespace Render_cases
