/*
 * Turns a label candidate, given as a kind, a part and a fraction, into a render position in two
 * steps. compute_anchor first fills a Placement_anchor, either with a baseline relative to a point
 * or, for a line, with a fraction along it and a distance from it. position_from_anchor then reads
 * that anchor for the same kind and part, and either sets a straight text box on the baseline or
 * leaves the glyphs to layout_along_line. Hanging text is moved towards negative y.
 */
#include "labeling/placement/anchors.h"

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/engine/Label_part.h"
#include "labeling/engine/Render_position_2D_.h"
#include "labeling/placement/Placement_anchor.h"
#include "labeling/placement/label_text_measures.h"
#include "labeling/placement/layout_along_line.h"
#include "labeling/placement/part_label_point.h"
#include "labeling/placement/part_points.h"
#include "labeling/placement/placement_kinds.h"
#include "labeling/text/Text_layout.h"

#include <cmath>

namespace Vexa_runtimecore::Labeling {

using Geometry::Point_2D;

namespace {

struct Line_metrics
{
    double line_height = 0;
    double descent = 0;
    std::int32_t lines = 1;
};

Line_metrics line_metrics(const Label_family& family)
{
    Line_metrics metrics;
    // Without a symbol on the label class both font measures stay 0.
    if (const auto symbol = family.label_class()->symbol()) {
        metrics.line_height = symbol->font_metric_a();
        metrics.descent = symbol->font_metric_b();
    }
    metrics.lines = static_cast<std::int32_t>(Map_renderer::Text_layout::lines(family.text(), 0).size());
    return metrics;
}

double symbol_size(const Label_family& family)
{
    // A family without a feature counts as having a symbol of size 0, so its text is set against
    // the point itself.
    const Feature_family* feature = family.feature_family();
    return feature ? feature->symbol_size : 0;
}

void point_anchor(const Label_family& family, std::int32_t kind, const Label_part& part, Placement_anchor& anchor)
{
    const double w = family.label_width;
    anchor.point = part.points().empty() ? Point_2D(0, 0) : part.points().front();
    anchor.baseline_length = w;
    const double theta = angle_for_kind(family, kind);
    // The two angle kinds keep their exact angle for the offset below and take only their
    // alignment from the octant.
    if (kind == point_class_angle || kind == point_feature_angle)
        kind = octant_kind(theta);
    // With symbol size 10, theta at 45 degrees and a label 40 wide, g and f are about 3.54 and a
    // right-hand baseline runs from x 3.54 to 43.54.
    const double r = symbol_size(family) / 2;
    const double g = r * std::cos(theta);
    const double f = r * std::sin(theta);
    switch (kind) {
    case point_center_right:
    case point_above_right:
    case point_below_right:
        anchor.baseline_start = Point_2D(g, f);
        anchor.baseline_end = Point_2D(g + w, f);
        anchor.horizontal_alignment = Placement_anchor::starts;
        break;
    case point_above_center:
    case point_below_center:
        anchor.baseline_start = Point_2D(g - w / 2, f);
        anchor.baseline_end = Point_2D(g + w / 2, f);
        anchor.horizontal_alignment = Placement_anchor::centred;
        break;
    case point_above_left:
    case point_center_left:
    case point_below_left:
        anchor.baseline_start = Point_2D(g - w, f);
        anchor.baseline_end = Point_2D(g, f);
        anchor.horizontal_alignment = Placement_anchor::ends;
        break;
    // Other kinds are centred on the point whatever the symbol size; the return keeps the second
    // switch from making the text hang.
    default:
        anchor.baseline_start = Point_2D(-w / 2, 0);
        anchor.baseline_end = Point_2D(w / 2, 0);
        anchor.horizontal_alignment = Placement_anchor::centred;
        anchor.vertical_alignment = Placement_anchor::middle;
        return;
    }
    switch (kind) {
    case point_center_right:
    case point_center_left:
        anchor.vertical_alignment = Placement_anchor::middle;
        break;
    case point_above_right:
    case point_above_center:
    case point_above_left:
        anchor.vertical_alignment = Placement_anchor::sits;
        break;
    default:
        anchor.vertical_alignment = Placement_anchor::hangs;
    }
}

void line_anchor(const Label_family& family, std::int32_t kind, const Label_part& part, Placement_anchor& anchor,
    double along_fraction)
{
    const std::vector<Point_2D>& points = part.points();
    anchor.baseline_length = family.label_width;
    const double s = symbol_size(family);
    if (points.size() < 2) {
        // Nothing to follow: up and to the right of the point.
        const double d = s * 0.5 * 0.7071067811865475;
        // d is half the symbol size times cos 45 degrees, so size 10 moves the text about 3.54
        // both ways.
        anchor.baseline_start = Point_2D(d, d);
        anchor.baseline_end = Point_2D(d + family.label_width, d);
        anchor.horizontal_alignment = Placement_anchor::starts;
        anchor.vertical_alignment = Placement_anchor::sits;
        return;
    }
    switch (line_anchor_of(kind)) {
    case Line_anchor::first_point:
        anchor.point = points.front();
        anchor.along_fraction = 0;
        break;
    case Line_anchor::last_point:
        anchor.point = points.back();
        anchor.along_fraction = 1;
        break;
    case Line_anchor::along:
        anchor.point = point_at_distance(part, along_fraction * part.total_length());
        anchor.along_fraction = along_fraction;
        break;
    }
    const Line_metrics m = line_metrics(family);
    switch (line_side_of(kind)) {
    case Line_side::above:
        // The layout goes down one line height per line of text, so the first line is raised until
        // the last ends half a symbol from the line: 3 lines of height 12 with symbol size 4 lie
        // at 26, 14 and 2, before descent and halo.
        anchor.perpendicular_offset = (m.lines - 1) * m.line_height + s / 2;
        break;
    case Line_side::below:
        anchor.perpendicular_offset = -(s / 2 + m.line_height);
        break;
    case Line_side::center:
        anchor.perpendicular_offset = center_line_offset(m.lines, m.line_height);
        break;
    }
    // The absolute value raises the baseline whichever sign the font measure has.
    anchor.perpendicular_offset += std::abs(m.descent);
    anchor.horizontal_alignment = Placement_anchor::centred;
    anchor.vertical_alignment = Placement_anchor::middle;
}

} // namespace

void compute_anchor(const Label_family& family, std::int32_t kind, const Label_part& part, Placement_anchor& anchor,
    double along_fraction)
{
    if (is_point_kind(kind)) {
        point_anchor(family, kind, part, anchor);
        return;
    }
    if (is_line_kind(kind)) {
        line_anchor(family, kind, part, anchor, along_fraction);
        return;
    }
    const double w = family.label_width;
    const Feature_family* feature = family.feature_family();
    anchor.point = part_label_point(part, feature ? feature->holes : std::vector<std::vector<Point_2D>>());
    anchor.baseline_length = w;
    anchor.baseline_start = Point_2D(-w / 2, 0);
    anchor.baseline_end = Point_2D(w / 2, 0);
    anchor.horizontal_alignment = Placement_anchor::centred;
    anchor.vertical_alignment = Placement_anchor::middle;
}

double default_along_fraction(const Label_family&, std::int32_t kind, const Label_part& part)
{
    if (!is_line_kind(kind))
        return 0.5;
    const std::int32_t i = part.longest_segment();
    const double total = part.total_length();
    // The index is that of the segment's end point, so below 1 there is no segment; a zero total
    // would make the division below fail.
    if (i < 1 || total == 0)
        return 0;
    const std::vector<double>& lengths = part.cumulative_lengths();
    // Cumulative lengths 0, 30, 40 with the longest segment ending at index 1 give (0 + 30) / 2 /
    // 40 = 0.375.
    return (lengths[i - 1] + lengths[i]) / 2 / total;
}

void straight_position_from_anchor(const Label_family& family, Placement_anchor& anchor, Render_position_2D_& position)
{
    const Point_2D start = anchor.baseline_start;
    const Point_2D end = anchor.baseline_end;
    // Equal ends leave the direction at (0, 0), which avoids a division by a zero length.
    Point_2D u(0, 0);
    if (start != end) {
        if (anchor.baseline_length == -1)
            anchor.baseline_length = std::hypot(end.x - start.x, end.y - start.y);
        u = Point_2D((end.x - start.x) / anchor.baseline_length, (end.y - start.y) / anchor.baseline_length);
    }
    Point_2D q = start;
    if (anchor.horizontal_alignment != Placement_anchor::starts) {
        const double length = anchor.baseline_length;
        const double share = length == 0 ? 0 : family.label_width / length;
        // On a baseline of 100, a label 40 wide has a share of 0.4: centred text starts at t =
        // 0.3, text aligned to the end at t = 0.6. A baseline exactly as wide as the label gives t
        // = 0 for both.
        const double t = anchor.horizontal_alignment == Placement_anchor::centred ? 0.5 - 0.5 * share : 1 - share;
        q = Point_2D(start.x * (1 - t) + end.x * t, start.y * (1 - t) + end.y * t);
    }
    // The start is split into its parts along and across the baseline, so that the vertical
    // alignment below moves the box at right angles to the baseline even when that is tilted.
    Point_2D along(q.x * u.x + q.y * u.y, q.y * u.x - q.x * u.y);
    if (anchor.vertical_alignment == Placement_anchor::middle)
        along.y -= family.label_height / 2;
    else if (anchor.vertical_alignment == Placement_anchor::hangs)
        along.y -= family.label_height;
    position.set_follows_line(false);
    position.set_offset(family.text_origin_offset + along);
    position.set_direction(u);
    position.set_point(anchor.point);
}

bool position_from_anchor(const Label_family& family, const Label_part& part, Placement_anchor& anchor,
    std::int32_t kind, Render_position_2D_& position, Point_2D rotation, double unit_size)
{
    if (!is_line_kind(kind) || part.points().size() < 2) {
        straight_position_from_anchor(family, anchor, position);
        return true;
    }
    const Grapheme_records* text = family.grapheme_records();
    if (!text)
        return false;
    // Nothing is written to the position until the layout has succeeded, so a refused candidate
    // leaves it as it was.
    auto placements = layout_along_line(part, anchor, kind, *text, line_label_style_of(family), unit_size, rotation);
    if (!placements)
        return false;
    position.set_follows_line(true);
    // The glyph placements carry the geometry here, so direction and offset get neutral values in
    // place of those from an earlier straight candidate.
    position.set_direction(Point_2D(1, 0));
    position.set_offset(Point_2D(0, 0));
    position.set_glyph_placements(std::move(*placements));
    position.set_point(anchor.point);
    return true;
}

} // namespace Vexa_runtimecore::Labeling
