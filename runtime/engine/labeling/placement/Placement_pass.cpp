/*
 * Decides which marked records get a label and where. The run first reserves the places of labels
 * that stay, then sorts families into priority buckets and tries candidate positions record by
 * record; a candidate tested for conflicts gives way to labels placed before it. Taken footprints
 * are in placed_, shown texts in shown_texts_; a run adds to both without clearing them, so a pass
 * object serves one run. Labels of line classes are published after all buckets, because another
 * piece of the same chain may still take over.
 */
#include "labeling/placement/Placement_pass.h"

#include "labeling/classes/Extent.h"
#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/engine/Label_footprint.h"
#include "labeling/engine/Label_layer_interface.h"
#include "labeling/engine/Position_record.h"
#include "labeling/engine/overlap_tests.h"
#include "labeling/engine/point_symbol_conflicts.h"
#include "labeling/placement/Alternative_positions_generator.h"
#include "labeling/placement/Line_groups.h"
#include "labeling/placement/Placement_anchor.h"
#include "labeling/placement/anchors.h"
#include "labeling/placement/label_text_measures.h"
#include "labeling/placement/placement_kinds.h"
#include "labeling/placement/publish.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Vexa_runtimecore::Labeling {

namespace {

// Grid cells of a few typical label heights.
double cell_size_for(const Extent& view)
{
    // A resolution of 0.5 gives cells of 32; one that is zero, negative or not finite gives cells
    // of 64.
    const double unit = view.resolution();
    return unit > 0 && std::isfinite(unit) ? 64 * unit : 64;
}

bool finite(Geometry::Point_2D p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

Placement_pass::Placement_pass(Label_layer_interface<2>& layer, const Extent& view, const Settings& settings)
    : layer_(layer)
    , view_(view)
    , settings_(settings)
    , unit_size_(view.resolution())
    , wrap_width_(view.world_width())
    , placed_(cell_size_for(view), view.world_width())
{ }

bool Placement_pass::canceled() const
{
    return settings_.canceled && settings_.canceled();
}

// Entries stay when a label is hidden later, so blocked_by_duplicate checks the state of each one
// again.
void Placement_pass::note_shown(const Position_record& record)
{
    shown_texts_[record.family().text()].push_back(&record);
}

bool Placement_pass::run(const std::vector<std::shared_ptr<Feature_family>>& families)
{
    if (canceled())
        return false;
    point_symbols_.rebuild(families, unit_size_);
    // Shown labels that wait for no placement keep their places.
    for (const auto& feature : families)
        for (const auto& family : feature->label_families)
            for (Position_record& record : family->records())
                if (record.shown && !record.needs_placement) {
                    placed_.append(&record);
                    note_shown(record);
                }

    std::map<std::int32_t, std::vector<Label_family*>> buckets;
    for (const auto& feature : families) {
        if (canceled())
            return false;
        for (const auto& family : feature->label_families) {
            const auto& records = family->records();
            if (std::none_of(
                    records.begin(), records.end(), [](const Position_record& r) { return r.needs_placement; }))
                continue;
            const Label_class_& label_class = *family->label_class();
            const std::int32_t source = label_class.data_source_id();
            // An id of -1 is not looked up, and without a source_visible function every source
            // counts as visible.
            const bool source_hidden = source != -1 && settings_.source_visible && !settings_.source_visible(source);
            if (!settings_.enabled || source_hidden || !label_class.labels_visible() || !view_.shows_class(label_class))
                hide(*family);
            else
                buckets[label_class.priority()].push_back(family.get());
        }
    }

    // The map runs from the lowest priority number up, and within a bucket shown records are tried
    // before hidden ones get to compete for the space. Priorities 0 and 3 give: 0 shown, 0 hidden,
    // 3 shown, 3 hidden.
    for (auto& bucket : buckets)
        for (const bool sweep_shown : { true, false })
            for (Label_family* family : bucket.second)
                for (Position_record& record : family->records()) {
                    if (!record.needs_placement || record.shown != sweep_shown)
                        continue;
                    if (canceled())
                        return false;
                    // A longer piece of the same chain holds its label: this
                    // one waits, still marked.
                    if (settings_.line_groups && !settings_.line_groups->may_show(*family, record, record.part()))
                        continue;
                    place_record(*family, record);
                }

    // Covers line labels that stayed from before as well as new ones. The new ones lose their mark
    // only here, so a run canceled earlier leaves them marked for a later pass.
    for (Position_record* record : placed_.records()) {
        if (!is_line_kind(record->family().label_class()->placement()))
            continue;
        publish(layer_, *record, true, placed_, settings_.size_ratio);
        record->needs_placement = false;
        record->kept_on_line = false;
    }
    return true;
}

void Placement_pass::hide(Label_family& family)
{
    for (Position_record& record : family.records()) {
        if (record.shown) {
            record.shown = false;
            hide_graphic(layer_, record);
        }
        // Cleared for records that were not shown too, so that nothing of the family is left
        // waiting.
        record.needs_placement = false;
    }
}

bool Placement_pass::blocked_by_duplicate(const Label_family& family, const Position_record& record) const
{
    // Policy 1 allows duplicates, 2 and 3 refuse one on a feature of the same geometry kind, and
    // other values refuse one whatever the kind.
    const std::int32_t policy = family.label_class()->duplicate_mode();
    if (policy == 1)
        return false;
    const auto found = shown_texts_.find(family.text());
    if (found == shown_texts_.end())
        return false;
    const bool same_kind_only = policy == 2 || policy == 3;
    const std::uint32_t kind = family.feature_family() ? family.feature_family()->geometry_kind : 0;
    for (const Position_record* other : found->second) {
        if (other == &record || !other->shown || other->needs_placement || other->family().text() != family.text())
            continue;
        const Feature_family* other_feature = other->family().feature_family();
        if (same_kind_only && (!other_feature || other_feature->geometry_kind != kind))
            continue;
        return true;
    }
    return false;
}

void Placement_pass::place_record(Label_family& family, Position_record& record)
{
    const Label_class_& label_class = *family.label_class();
    bool accepted = false;
    if (!blocked_by_duplicate(family, record)) {
        // Mode 0 skips the conflict test, 2 also tries alternatives, and others test the default
        // position alone. A class level of 2 under a limit of 1 gives 1.
        const std::int32_t mode = std::min(label_class.conflict_level(), settings_.conflict_mode_limit);
        // Starts from the kind that succeeded last time, so a label tends to stay where it was. A
        // failed search resets it to -1, and the next one starts from the class's placement.
        const std::int32_t kind = record.placement_kind != -1 ? record.placement_kind : label_class.placement();
        const Label_part* part = record.part();
        Render_position_2D_ position(&record);
        Label_footprint footprint;
        Conflict_memory memory;
        std::int32_t winner = kind;
        if (part) {
            accepted = try_candidate(
                family, record, kind, default_along_fraction(family, kind, *part), mode, position, footprint, memory);
            if (!accepted && mode == 2) {
                if (auto generator = make_alternatives(kind)) {
                    // The first alternative is read before next is called: an
                    // Offset_point_positions_generator started at 3 already stands on 4.
                    do {
                        winner = generator->kind();
                        accepted = try_candidate(
                            family, record, winner, generator->fraction(), mode, position, footprint, memory);
                    } while (!accepted && generator->next());
                }
            }
        }
        if (accepted) {
            // The chain's present label is given up only once this record has a place, so a piece
            // that finds no room does not take it away.
            take_chain_label(family, record);
            record.placement_kind = winner;
            position.set_opacity(label_class.opacity());
            record.take_placement(position, wrap_width_);
            // Must be set before append, which reads the footprint to fill the grid.
            record.footprint = footprint;
            placed_.append(&record);
        } else {
            record.placement_kind = -1;
        }
    }
    if (accepted && is_line_kind(label_class.placement())) {
        // The record keeps its mark until the run publishes it; meanwhile this flag makes shorter
        // pieces of the chain wait.
        record.kept_on_line = true;
        return;
    }
    publish(layer_, record, accepted, placed_, settings_.size_ratio);
    record.needs_placement = false;
    if (accepted)
        note_shown(record);
}

void Placement_pass::take_chain_label(const Label_family& family, const Position_record& record)
{
    Position_record* other = settings_.line_groups ? settings_.line_groups->other_shown(family, record) : nullptr;
    if (!other)
        return;
    // Hidden as a hidden family is: unmarked too, or a later pass would
    // hand the label back to it whenever the two pieces are equally long.
    placed_.remove(other);
    other->kept_on_line = false;
    other->needs_placement = false;
    // A piece that was only kept on line in this pass has no published graphic to take down.
    if (other->shown) {
        other->shown = false;
        hide_graphic(layer_, *other);
    }
}

// Position and footprint are written only on success, so a failed candidate leaves no trace in
// them; memory may still have changed.
bool Placement_pass::try_candidate(Label_family& family, Position_record& record, std::int32_t kind, double fraction,
    std::int32_t mode, Render_position_2D_& position, Label_footprint& footprint, Conflict_memory& memory)
{
    const Label_part* part = record.part();
    if (!part)
        return false;
    Placement_anchor anchor;
    compute_anchor(family, kind, *part, anchor, fraction);
    if (!finite(anchor.point))
        return false;
    Render_position_2D_ candidate(&record);
    if (!position_from_anchor(family, *part, anchor, kind, candidate, settings_.rotation, unit_size_))
        return false;
    if (!finite(candidate.offset()) || !finite(candidate.direction()))
        return false;
    const Label_text_box text = text_box_of(family, candidate.has_glyph_placements());
    // Also refuses a label along a line that bends too sharply.
    const auto built = Label_footprint::for_position(candidate, text, unit_size_, settings_.rotation, wrap_width_);
    if (!built)
        return false;
    const Geometry::Envelope_2D& e = built->envelope;
    // Only the centre of the envelope is tested, so a label may cross the edge. One from 90 to 130
    // has its centre at 110 and is refused by a view that ends at 100.
    if (!view_.contains_point_value(Geometry::Point_2D((e.xmin + e.xmax) / 2, (e.ymin + e.ymax) / 2)))
        return false;
    if (mode != 0 && conflicts(family, record, *built, memory))
        return false;
    position = candidate;
    footprint = *built;
    return true;
}

bool Placement_pass::conflicts(const Label_family& family, const Position_record& record,
    const Label_footprint& footprint, Conflict_memory& memory) const
{
    const Label_class_& label_class = *family.label_class();
    // The class's own placement decides here, not the kind being tried; these three must pass
    // inside_view on top of the centre test.
    const std::int32_t own_kind = label_class.placement();
    if ((own_kind == line_above_along || own_kind == line_below_along || own_kind == line_center_along)
        && !view_.is_degenerate() && !inside_view(footprint, view_))
        return true;
    const Feature_family* own = family.feature_family();
    // What blocked an earlier candidate of this record is likely to block the next one too, so it
    // is tested before the searches.
    if (memory.point && memory.point != own && conflicts_with_point_symbol(*memory.point, footprint, view_))
        return true;
    Label_footprint buffered = footprint;
    // The buffer applies only between labels; point symbols and the view are tested with the bare
    // footprint. A buffer of 4 at a unit size of 0.5 inflates by 2.
    const double buffer = label_class.conflict_buffer() * unit_size_;
    if (buffer != 0)
        buffered.inflate(buffer, wrap_width_);
    if (memory.record && memory.record != &record && overlaps(buffered, memory.record->footprint, wrap_width_))
        return true;
    if (label_class.conflict_flag() != 0) {
        if (const Feature_family* point = point_symbols_.first_conflicting(footprint, view_, own, memory.point)) {
            memory.point = point;
            return true;
        }
    }
    // The remembered record has just been tested against this footprint, so the search skips it.
    if (const Position_record* other = placed_.first_overlapping(buffered, &record, memory.record)) {
        memory.record = other;
        return true;
    }
    return false;
}

} // namespace Vexa_runtimecore::Labeling
