/*
 * Chooses the layout for a text and supplies the steps layouts can share: cutting and trimming
 * lines, padding, and aligning runs and boxes. Measuring calls the virtual `layout` for a size and
 * then aligns a box of that size. The only state is the two shared instances, each made on first
 * use.
 */
#include "labeling/text/Text_layout.h"

#include "hal/device/display_dpi.h"
#include "labeling/text/Complex_layout.h"
#include "labeling/text/Simple_layout.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

Geometry::Envelope_2D Text_layout::measure(const std::shared_ptr<const Layout_engine_font>& font, float size,
    std::string_view text, int horizontal_alignment, int vertical_alignment, int trim_flags) const
{
    // Laid out with neutral alignments, so that the requested ones are applied just once, by
    // `aligned_box`.
    const Glyph_runs result = layout(
        font, size, text, Cim_rasterizer::Text_style::left, Cim_rasterizer::Text_style::baseline, 0, trim_flags);
    return aligned_box(result.width, result.height, horizontal_alignment, vertical_alignment);
}

std::shared_ptr<const Text_layout> Text_layout::for_text(std::string_view text)
{
    for (const char byte : text) {
        if (byte == '\0')
            break;
        // Plain `char` may be signed; without the cast, 0xC3 would compare as a negative number
        // and miss the test.
        if (static_cast<unsigned char>(byte) >= 0x80)
            return complex_instance();
    }
    return simple_instance();
}

std::shared_ptr<const Text_layout> Text_layout::simple_instance()
{
    // Static locals are made once under the language's guard, also on
    // concurrent first use.
    static const std::shared_ptr<const Text_layout> instance = std::make_shared<Simple_layout>();
    return instance;
}

std::shared_ptr<const Text_layout> Text_layout::complex_instance()
{
    static const std::shared_ptr<const Text_layout> instance = std::make_shared<Complex_layout>();
    return instance;
}

float Text_layout::margin(float size)
{
    return size * HAL::display_dpi() / HAL::points_per_inch();
}

bool Text_layout::is_space(char byte)
{
    // The range from tab to carriage return also holds line feed, vertical tab and form feed.
    // Trimming line ends therefore removes the return left over from a CR LF pair.
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Text_layout::lines(std::string_view text, int trim_flags)
{
    std::vector<std::string_view> result;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // Whatever follows the last feed is a line even when empty: "a\n" gives "a" and "".
            result.push_back(text.substr(start));
            break;
        }
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const bool trim_starts = (trim_flags & line_starts) != 0;
    const bool trim_ends = (trim_flags & line_ends) != 0;
    // Lines are trimmed before empty ones are dropped, so a line of blanks can count as empty. "
    // \nab" with `line_starts` and `leading_lines` leaves only "ab"; with `leading_lines` alone
    // both lines stay.
    for (std::string_view& line : result) {
        if (trim_starts)
            while (!line.empty() && is_space(line.front()))
                line.remove_prefix(1);
        if (trim_ends)
            while (!line.empty() && is_space(line.back()))
                line.remove_suffix(1);
    }
    std::size_t first = 0;
    std::size_t last = result.size();
    if ((trim_flags & leading_lines) != 0)
        while (first < last && result[first].empty())
            ++first;
    // Bounded by `first`, so a text of empty lines only can end as an empty result without the
    // indices crossing.
    if ((trim_flags & trailing_lines) != 0)
        while (last > first && result[last - 1].empty())
            --last;
    return { result.begin() + static_cast<std::ptrdiff_t>(first), result.begin() + static_cast<std::ptrdiff_t>(last) };
}

// Shifts without resizing. A box of 40 by 10 at the origin, centred and top aligned, becomes -20
// to 20 by -10 to 0. Justify acts as left, and baseline as bottom.
void Text_layout::align_envelope(Geometry::Envelope_2D& envelope, int horizontal_alignment, int vertical_alignment)
{
    if (envelope.is_empty())
        return;
    const double width = envelope.get_width();
    const double height = envelope.get_height();
    double dx = 0;
    double dy = 0;
    if (horizontal_alignment == Cim_rasterizer::Text_style::center)
        dx = -width / 2;
    else if (horizontal_alignment == Cim_rasterizer::Text_style::right)
        dx = -width;
    if (vertical_alignment == Cim_rasterizer::Text_style::middle)
        dy = -height / 2;
    else if (vertical_alignment == Cim_rasterizer::Text_style::top)
        dy = -height;
    envelope.xmin += dx;
    envelope.xmax += dx;
    envelope.ymin += dy;
    envelope.ymax += dy;
}

// Unlike `align_envelope`, this tells baseline from bottom: with height 20 and a negative descent
// of -4, the baseline is at 16 and the bottom at 20. Top, left and justify give 0.
Geometry::Point_2D Text_layout::anchor_in_box(
    float width, float height, int horizontal_alignment, int vertical_alignment, float negative_descent)
{
    float along = 0;
    if (horizontal_alignment == Cim_rasterizer::Text_style::center)
        along = width / 2;
    else if (horizontal_alignment == Cim_rasterizer::Text_style::right)
        along = width;
    float down = 0;
    if (vertical_alignment == Cim_rasterizer::Text_style::bottom)
        down = height;
    else if (vertical_alignment == Cim_rasterizer::Text_style::middle)
        down = height / 2;
    else if (vertical_alignment == Cim_rasterizer::Text_style::baseline)
        down = height + negative_descent;
    return { along, down };
}

Geometry::Envelope_2D Text_layout::aligned_box(
    double width, double height, int horizontal_alignment, int vertical_alignment)
{
    Geometry::Envelope_2D box;
    // A NaN never reaches the coordinates; the box then stays as constructed.
    if (!std::isnan(width) && !std::isnan(height))
        box.set_coords(0, 0, width, height);
    box.normalize();
    align_envelope(box, horizontal_alignment, vertical_alignment);
    return box;
}

void Text_layout::align_runs(Glyph_runs& result, const std::vector<float>& line_widths, int horizontal_alignment)
{
    if (result.runs.size() <= 1
        || (horizontal_alignment != Cim_rasterizer::Text_style::center
            && horizontal_alignment != Cim_rasterizer::Text_style::right))
        return;
    for (Glyph_run& run : result.runs) {
        const auto line = static_cast<std::size_t>(run.line_index);
        // Runs whose index has no width are left alone, as are those on the widest line.
        if (line >= line_widths.size() || line_widths[line] == result.width)
            continue;
        // With a widest line of 100, a line of 60 moves by 40 for right and by 20 for center.
        const float shortfall = result.width - line_widths[line];
        run.origin_x += horizontal_alignment == Cim_rasterizer::Text_style::right ? shortfall : shortfall / 2;
    }
}

std::shared_ptr<const Physical_font> Text_layout::physical_face(const std::shared_ptr<const Layout_engine_font>& font)
{
    // A cast across to a sibling base, which works for fonts deriving from both, such as
    // `Skia_font`. The result shares ownership and keeps the font alive.
    return std::dynamic_pointer_cast<const Physical_font>(font);
}

} // namespace Vexa_runtimecore::Map_renderer
