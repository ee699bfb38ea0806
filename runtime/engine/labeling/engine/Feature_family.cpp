/*
 * Manages one feature's geometry and the label families attached to it, one for each label class
 * id. The first usable placement decides the geometry kind, which line merging and the view test
 * then rely on, so it has to be set before them. Simplification saves the working parts on its
 * first run and starts from that copy afterwards, so merging belongs before it. The envelope step
 * may move the working points themselves to fit a wrapping world.
 */
#include "labeling/engine/Feature_family.h"

#include "labeling/classes/Extent.h"
#include "labeling/classes/Label_placement.h"
#include "labeling/engine/line_part_merging.h"
#include "labeling/engine/simplify_part.h"
#include "labeling/engine/wrap_period.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Labeling {

namespace {

constexpr std::int32_t polygon_placement = 26;

void close_ring(std::vector<Geometry::Point_2D>& ring)
{
    if (!ring.empty() && ring.back() != ring.front())
        ring.push_back(ring.front());
}

} // namespace

// Matching goes by id, not by object, so a clone of a label class finds the family made for its
// source.
Label_family* Feature_family::find_label_family(std::int32_t label_class_id) const
{
    for (const auto& family : label_families) {
        if (family->label_class()->id() == label_class_id)
            return family.get();
    }
    return nullptr;
}

Label_family& Feature_family::find_or_add_label_family(const std::shared_ptr<Label_class_>& label_class)
{
    if (Label_family* family = find_label_family(label_class->id()))
        return *family;
    // Counts families whose class has no data source; removal takes the same count down again.
    if (label_class->data_source_id() == -1)
        ++sourceless_label_count;
    label_families.push_back(Label_family::create(label_class, *this));
    return *label_families.back();
}

bool Feature_family::remove_label_family(std::int32_t label_class_id,
    const std::function<void(Label_family&)>& on_remove, const std::function<void(std::int32_t)>& on_record)
{
    const auto it = std::find_if(label_families.begin(), label_families.end(),
        [label_class_id](const auto& family) { return family->label_class()->id() == label_class_id; });
    if (it == label_families.end())
        return false;
    // This extra reference keeps the family alive through the callbacks and the erase. The
    // callbacks must not add or remove label families, since the iterator found above is still
    // used to erase.
    const std::shared_ptr<Label_family> family = *it;
    // The test above zero keeps the count from going negative if the class lost its data source
    // after its family was added.
    if (family->label_class()->data_source_id() == -1 && sourceless_label_count > 0)
        --sourceless_label_count;
    if (on_remove)
        on_remove(*family);
    if (on_record) {
        for (const Position_record& record : family->records())
            on_record(record.graphic_id);
    }
    label_families.erase(it);
    return true;
}

void Feature_family::set_kind_from_placement(const Label_class_& label_class)
{
    // Once a kind is set it stays, whatever classes come later.
    if (geometry_kind != undecided)
        return;
    const std::int32_t placement = label_class.placement();
    // For example, 8 gives point, 12 gives line and 26 gives polygon. Negative values and those
    // above 26 leave the kind undecided, so a later class can still settle it.
    if (placement < 0)
        geometry_kind = undecided;
    else if (placement <= 10)
        geometry_kind = point;
    else if (placement <= 25)
        geometry_kind = line;
    else if (placement == polygon_placement)
        geometry_kind = polygon;
}

void Feature_family::close_rings()
{
    for (Label_part& part : working_parts) {
        // The check reads through the const accessor, so a part is opened for editing only when a
        // closing point must be added.
        if (!part.points().empty() && part.points().back() != part.points().front())
            close_ring(part.edit_points());
    }
    for (auto& hole : holes)
        close_ring(hole);
}

void Feature_family::separate_holes()
{
    // Two-ended partition: holes found from the front swap with outer rings
    // found from the back.
    std::size_t front = 0;
    std::size_t back = working_parts.size();
    while (true) {
        // A negative signed area marks a hole; a ring of zero area counts as outer. With areas +,
        // -, +, - the front stops at index 1 and the back at index 2; these swap, and both ends
        // meet at 2, leaving two outer rings followed by two holes. Outer rings may change order.
        while (front < back && signed_area(working_parts[front].points()) >= 0)
            ++front;
        while (front < back && signed_area(working_parts[back - 1].points()) < 0)
            --back;
        if (front >= back)
            break;
        std::swap(working_parts[front++], working_parts[--back]);
    }
    // The holes are copied out before the resize drops them, and are added to those already held.
    for (std::size_t i = front; i < working_parts.size(); ++i)
        holes.push_back(working_parts[i].points());
    working_parts.resize(front);
}

void Feature_family::merge_line_parts(const Label_class_& label_class)
{
    // Both tests are needed, as the kind may come from another class than the one passed in.
    if (geometry_kind == line && is_line_placement(label_class.placement()))
        Labeling::merge_line_parts(working_parts);
}

void Feature_family::simplify_lines(double size_ratio)
{
    if (geometry_kind != undecided && geometry_kind != line)
        return;
    // Each run simplifies this saved copy, so repeated calls at different sizes don't pile up
    // losses.
    if (unsimplified_parts.empty())
        unsimplified_parts = working_parts;
    const Label_family* finest = nullptr;
    for (const auto& family : label_families) {
        // A class that has placed no labels has no say in how far the line is simplified.
        if (family->records().empty())
            continue;
        // The smallest value wins, so the shared line stays detailed enough for the most demanding
        // class. A class with 0 therefore stops simplification for the whole feature.
        if (!finest || family->label_class()->simplification() < finest->label_class()->simplification())
            finest = family.get();
    }
    if (!finest)
        return;
    const double value = finest->label_class()->simplification();
    if (value == 0)
        return;
    // With a value of 2, a size ratio of 4 and a label height of 10, the tolerance is 2 / 4 * 10 =
    // 5.
    const double tolerance = value / size_ratio * finest->label_height;
    working_parts.resize(unsimplified_parts.size());
    for (std::size_t k = 0; k < unsimplified_parts.size(); ++k)
        working_parts[k] = Label_part(simplify_part(unsimplified_parts[k].points(), tolerance));
}

void Feature_family::update_point_envelope(double unit_size, double wrap_width)
{
    // The unit size alone decides whether work is repeated; a new wrap width or new points at the
    // same unit size do not trigger it.
    if (working_parts.empty() || unit_size == last_unit_size)
        return;
    last_unit_size = unit_size;
    // Half the symbol plus one unit: a symbol size of 8 at unit size 2 gives 8 * 2 * 0.5 + 2 = 10.
    const double margin = symbol_size * unit_size * 0.5 + unit_size;
    Geometry::Envelope_2D envelope;
    if (working_parts.size() == 1 && working_parts.front().points().size() == 1) {
        Geometry::Point_2D& p = working_parts.front().edit_points().front();
        // The shift is worked out from the right edge including the margin, and is written back to
        // the stored point.
        p.x += wrap_shift(p.x + margin, wrap_width);
        envelope.xmin = envelope.xmax = p.x;
        envelope.ymin = envelope.ymax = p.y;
    } else {
        if (wrap_width > 0) {
            double largest = -std::numeric_limits<double>::infinity();
            for (const Label_part& part : working_parts) {
                for (const Geometry::Point_2D& p : part.points())
                    largest = std::max(largest, p.x);
            }
            // One shift, taken from the rightmost point, moves all parts together, so their
            // positions relative to each other are kept.
            const double shift = wrap_shift(largest + margin, wrap_width);
            if (shift != 0) {
                for (Label_part& part : working_parts) {
                    for (Geometry::Point_2D& p : part.edit_points())
                        p.x += shift;
                }
            }
        }
        for (const Label_part& part : working_parts) {
            for (const Geometry::Point_2D& p : part.points()) {
                // Points with a NaN or infinite coordinate are left out; if none is finite, the
                // envelope stays empty.
                if (!std::isfinite(p.x) || !std::isfinite(p.y))
                    continue;
                if (envelope.is_empty()) {
                    envelope.xmin = envelope.xmax = p.x;
                    envelope.ymin = envelope.ymax = p.y;
                    continue;
                }
                envelope.xmin = std::min(envelope.xmin, p.x);
                envelope.xmax = std::max(envelope.xmax, p.x);
                envelope.ymin = std::min(envelope.ymin, p.y);
                envelope.ymax = std::max(envelope.ymax, p.y);
            }
        }
    }
    if (!envelope.is_empty()) {
        envelope.xmin -= margin;
        envelope.ymin -= margin;
        envelope.xmax += margin;
        envelope.ymax += margin;
        // The negated comparisons also catch NaN, for which a plain greater-than test would be
        // false, and reset the envelope to empty.
        if (!(envelope.xmin <= envelope.xmax) || !(envelope.ymin <= envelope.ymax))
            envelope = Geometry::Envelope_2D();
    }
    label_envelope = envelope;
}

bool Feature_family::points_outside_view(const Extent& view) const
{
    // Only features known to be points can be ruled out here; lines, polygons and undecided ones
    // give false.
    if (geometry_kind != point)
        return false;
    const double wrap_width = view.world_width();
    for (const Label_part& part : working_parts) {
        if (part.points().empty())
            continue;
        // Only the first point of each part is tested, on a copy, so the wrap shift leaves the
        // stored geometry alone. One point in view is enough for false, while a point feature with
        // no points at all gives true.
        Geometry::Point_2D p = part.points().front();
        p.x += wrap_shift(p.x, wrap_width);
        if (view.contains_point(p))
            return false;
    }
    return true;
}

} // namespace Vexa_runtimecore::Labeling
