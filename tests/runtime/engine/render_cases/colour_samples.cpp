/*
 * Reads the colour checks a render case carries and compares them with a finished bitmap.
 * colour_samples_of turns the JSON into samples whose ranges have been checked, and
 * failed_colour_samples relies on those ranges, as it reads the image at x and y without a test of
 * its own. The samples must therefore come from a case of the image's size. Malformed input throws
 * Case_error, while a wrong colour comes back as a line of text.
 */
#include "colour_samples.h"

#include "common/json/JSON_array.h"
#include "hal/kit/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Render_cases {

using namespace Vexa_runtimecore::Common;

namespace {

constexpr std::size_t max_samples = 4096;

int whole_number_in(const JSON_value& value, int low, int high, const std::string& what)
{
    const double number = number_of(value, what);
    // The range test is negated so that NaN, for which both comparisons are false, is rejected
    // too. It must come before the cast, which is undefined for a double that does not fit an int.
    // 3.0 passes, 3.5 fails the floor test.
    if (!(number >= low && number <= high) || number != std::floor(number))
        throw Case_error(what + " outside " + std::to_string(low) + "..." + std::to_string(high));
    return static_cast<int>(number);
}

Colour_sample sample_of(const JSON_value& value, const Render_case& c, const std::string& what)
{
    if (value.get_type() != value_array || static_cast<const JSON_array&>(value).size() != 4)
        throw Case_error(what + " is not [x, y, [r, g, b, a], tolerance]");
    const auto& entries = static_cast<const JSON_array&>(value);
    Colour_sample sample;
    sample.x = whole_number_in(*entries.get_value(0), 0, c.width - 1, what + " x");
    sample.y = whole_number_in(*entries.get_value(1), 0, c.height - 1, what + " y");
    const auto& colour = *entries.get_value(2);
    if (colour.get_type() != value_array || static_cast<const JSON_array&>(colour).size() != 4)
        throw Case_error(what + " colour is not an array of 4 numbers");
    for (std::size_t i = 0; i < 4; ++i)
        sample.rgba[i] = static_cast<std::uint8_t>(
            whole_number_in(*static_cast<const JSON_array&>(colour).get_value(i), 0, 255, what + " colour"));
    sample.tolerance = whole_number_in(*entries.get_value(3), 0, 255, what + " tolerance");
    return sample;
}

std::array<int, 4> premultiplied(const std::array<std::uint8_t, 4>& rgba)
{
    // Adding 127 rounds the division to the nearest whole number: channel 255 at alpha 128 gives
    // (32640 + 127) / 255 = 128. At alpha 0 each colour channel becomes 0.
    const auto scaled = [&](int channel) { return (channel * rgba[3] + 127) / 255; };
    return { scaled(rgba[0]), scaled(rgba[1]), scaled(rgba[2]), rgba[3] };
}

std::string channels_text(const std::array<int, 4>& channels)
{
    return "(" + std::to_string(channels[0]) + ", " + std::to_string(channels[1]) + ", " + std::to_string(channels[2])
        + ", " + std::to_string(channels[3]) + ")";
}

} // namespace

std::vector<Colour_sample> colour_samples_of(const Render_case& c)
{
    std::vector<Colour_sample> samples;
    const auto json = c.member("samples");
    if (!json)
        return samples;
    if (json->get_type() != value_array)
        throw Case_error("\"samples\" is not an array");
    const auto& array = static_cast<const JSON_array&>(*json);
    if (array.size() > max_samples)
        throw Case_error("\"samples\" holds more than 4096 samples");
    for (std::size_t i = 0; i < array.size(); ++i)
        samples.push_back(sample_of(*array.get_value(i), c, "sample " + std::to_string(i)));
    return samples;
}

std::vector<std::string> failed_colour_samples(
    const std::vector<Colour_sample>& samples, const Vexa_runtimecore::Kit::Bitmap& image)
{
    std::vector<std::string> failures;
    for (const auto& sample : samples) {
        const auto word = image.pixel(sample.x, sample.y);
        // The word keeps red in its lowest byte and alpha in its highest, so 0x80000040 is red 64
        // with alpha 128.
        const std::array<int, 4> found { static_cast<int>(word & 0xFF), static_cast<int>(word >> 8 & 0xFF),
            static_cast<int>(word >> 16 & 0xFF), static_cast<int>(word >> 24) };
        const auto wanted = premultiplied(sample.rgba);
        int largest = 0;
        for (std::size_t i = 0; i < 4; ++i)
            largest = std::max(largest, std::abs(found[i] - wanted[i]));
        // The worst channel decides, and a difference equal to the tolerance still passes: 130
        // against 128 fails at tolerance 1 but not at 2.
        if (largest > sample.tolerance)
            failures.push_back("sample (" + std::to_string(sample.x) + ", " + std::to_string(sample.y)
                + "): " + channels_text(found) + " where " + channels_text(wanted) + " ± "
                + std::to_string(sample.tolerance) + " was expected");
    }
    return failures;
}

} // namespace Render_cases
