/*
 * Draws a square lattice of lines labelled with map coordinates around the view centre, its
 * spacing following the resolution. An update first tests the view against limits stored with the
 * last lattice, and leaving them invalidates lines and labels before the base class update runs.
 * Generation then derives spacing, origin, decimals and new limits together, which has to happen
 * before the line and label passes, since both read them.
 */
#include "map_renderer/grids/Map_grid_renderer.h"

#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Grid_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale.h>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Envelope_2D;
using Geometry::Point_2D;

namespace {

constexpr int lattice_half = 6;
constexpr double ln_2 = 0.6931471805599453;
// One unit in the last place below 0.896.
constexpr double min_resolution_factor = 0.8959999999999999;
// A fresh spacing puts the resolution at 1 to just under 2 times the reference, so both factors
// leave slack and small zooms across a step do not rebuild each time.
constexpr double max_resolution_factor = 2.17;

// printf with the C locale, so labels never get a comma for a decimal point.
std::string format_number(double value, int decimals)
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    char format[8];
    std::snprintf(format, sizeof format, "%%.%df", std::clamp(decimals, 0, 9));
    char text[40];
    // This switches the calling thread only; without the restore below, later formatting on the
    // thread would change too.
    const locale_t previous = uselocale(c_locale);
    std::snprintf(text, sizeof text, format, value);
    uselocale(previous);
    return text;
}

} // namespace

Map_grid_renderer::Map_grid_renderer(std::string name, const Grid_level_properties& properties)
    : Grid_renderer(std::move(name), properties)
{ }

bool Map_grid_renderer::needs_rebuild(const Display_properties& display) const
{
    const Point_2D c = display.center;
    return display.resolution < min_resolution_ || display.resolution > max_resolution_ || display.width != last_width_
        || display.height != last_height_ || c.x < valid_box_.xmin || c.y < valid_box_.ymin || c.x > valid_box_.xmax
        || c.y > valid_box_.ymax;
}

bool Map_grid_renderer::update(const Display_properties& display, Grid_output& output)
{
    if (needs_rebuild(display)) {
        // Generation recomputes the spacing and origin both parts use, so renewing one alone could
        // leave labels off the lines.
        invalidate_lines();
        invalidate_labels();
    }
    return Grid_renderer::update(display, output);
}

bool Map_grid_renderer::compute_spacing(const Display_properties& display)
{
    const double half_size = std::min(display.width, display.height) * 0.5;
    const double d = display.resolution * half_size;
    const double e = std::pow(10, std::floor(std::log10(d)));
    // Rounds d down to 1, 2, 4 or 8 times a power of ten: an 800 by 600 view at resolution 1 has d
    // = 300 and e = 100, log2(3) floors to 1, and the spacing is 200.
    const double spacing = std::exp2(std::floor(std::log(d / e) / ln_2)) * e;
    // A spacing that underflows to 0 (or is not a number) would never end
    // the lattice; 2^-1000 leaves room for 12 steps of doubles.
    if (!std::isfinite(spacing) || !(spacing > 0x1p-1000) || !std::isfinite(spacing * 2 * lattice_half))
        return false;
    // Stored only past the check, so a rejected view leaves the previous state whole.
    last_width_ = display.width;
    last_height_ = display.height;
    half_size_ = half_size;
    // A d of 0.03 gives 2 decimals, enough for its spacing of 0.02.
    decimals_ = static_cast<std::int32_t>(std::max(0.0, -std::floor(std::log10(d))));
    spacing_ = spacing;
    reference_resolution_ = spacing / half_size;
    min_resolution_ = min_resolution_factor * reference_resolution_;
    max_resolution_ = max_resolution_factor * reference_resolution_;
    const Point_2D c = display.center;
    valid_box_ = Envelope_2D(c.x - 2 * spacing, c.y - 2 * spacing, c.x + 2 * spacing, c.y + 2 * spacing);
    // Snapping to the nearest multiple of the spacing keeps lines at fixed map positions as the
    // centre moves.
    origin_ = { std::floor(c.x / spacing + 0.5) * spacing, std::floor(c.y / spacing + 0.5) * spacing };
    return true;
}

void Map_grid_renderer::generate(const Envelope_2D&, const Envelope_2D&, bool draw_lines, bool draw_labels,
    const Display_properties& display, Grid_output& output)
{
    if (display.wrap_around || !compute_spacing(display))
        return;
    if (draw_lines)
        add_lines(output);
    if (draw_labels)
        add_labels(output);
}

void Map_grid_renderer::add_lines(Grid_output& output) const
{
    const double reach = lattice_half * spacing_;
    for (int k = -lattice_half; k <= lattice_half; ++k) {
        const double y = origin_.y + k * spacing_;
        output.add_segment({ origin_.x - reach, y }, { origin_.x + reach, y }, level_properties());
    }
    for (int k = -lattice_half; k <= lattice_half; ++k) {
        const double x = origin_.x + k * spacing_;
        output.add_segment({ x, origin_.y - reach }, { x, origin_.y + reach }, level_properties());
    }
}

void Map_grid_renderer::add_labels(Grid_output& output) const
{
    // Parity counts from coordinate 0, not the origin, so a rebuild at equal spacing labels the
    // same lines: at 200, the row y = 400 (index 2) carries x labels and y = 600 (index 3) none.
    const auto even = [this](double value) { return std::fmod(std::floor(value / spacing_ + 0.5), 2) == 0; };
    for (int j = -lattice_half; j < lattice_half; ++j) {
        const double y = origin_.y + j * spacing_;
        for (int i = -lattice_half; i < lattice_half; ++i) {
            const double x = origin_.x + i * spacing_;
            if (even(y))
                output.add_label({ x, y }, format_number(x, decimals_), Grid_output::right, Grid_output::top, 0, 90,
                    level_properties());
            if (even(x))
                output.add_label({ x, y }, format_number(y, decimals_), Grid_output::left, Grid_output::top, 0, 0,
                    level_properties());
        }
    }
}

} // namespace Vexa_runtimecore::Map_renderer
