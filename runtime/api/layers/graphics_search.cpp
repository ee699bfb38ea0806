/*
 * Converts a search around a logical point into device pixels, using a ratio that the caller
 * passes in and that primary_screen_ratio can supply.
 */
#include "layers/graphics_search.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

namespace {

int saturated_int(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // Clamped while still a double, because casting a value outside the int range is undefined
    // behaviour.
    return static_cast<int>(std::clamp(value, low, high));
}

// A conversion to unsigned as truncation gives it; negative values are 0.
unsigned saturated_unsigned(double value)
{
    if (std::isnan(value) || value <= 0)
        return 0;
    constexpr double high = std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(std::min(value, high));
}

} // namespace

Graphics_search graphics_search(float x, float y, int tolerance, int max_results, double ratio)
{
    Graphics_search search;
    search.x = saturated_int(double(x) * ratio);
    search.y = saturated_int(double(y) * ratio);
    // At ratio 2 a tolerance of 5 gives 10, while 0 or a negative one gives 2, the size of one
    // logical pixel.
    search.tolerance = std::max(saturated_unsigned(double(tolerance) * ratio), saturated_unsigned(ratio));
    search.max_results = max_results < 0 ? 10 : max_results;
    return search;
}

double primary_screen_ratio()
{
    // Screens exist only under a QGuiApplication; the cast also fails when there is no application
    // object yet.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 1.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace VexaRuntimeQt
