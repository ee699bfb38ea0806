/*
 * Applies commands to the kept feature families and marks which of their position records need
 * placing again. The calls from outside capture their arguments in a closure for enqueue, and the
 * closure's result tells whether anything changed. A view command marks the records, queries the
 * visible sources class by class and drops labels the sources no longer hand out; a reread does
 * the same for changed keys only. New geometry and text from both ways, and from labels added by
 * hand, go through add_or_update_feature, and removed records pass their graphics to
 * remove_graphic. The set of pending rereads has its own mutex.
 */
#include "labeling/engine/Label_engine_2D_.h"

#include "labeling/engine/Feature_data_2D_.h"
#include "labeling/engine/Feature_recognizer_.h"
#include "labeling/engine/point_symbol_conflicts.h"
#include "labeling/expressions/wrap_label_text.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Labeling {

namespace {

constexpr std::int32_t polygon_placement = 26;

bool labels_with(const Feature_family& family, std::int32_t label_class_id)
{
    return family.find_label_family(label_class_id) != nullptr;
}

} // namespace

// The constructor is protected, so std::make_shared could not call it; hence the plain new.
std::shared_ptr<Label_engine_2D_> Label_engine_2D_::create(Label_layer_interface<2>& layer)
{
    return std::shared_ptr<Label_engine_2D_>(new Label_engine_2D_(layer));
}

void Label_engine_2D_::add_point_label(const Feature_key& key, double x, double y, double symbol_size,
    std::int32_t label_class_id, const std::string& text)
{
    // A call with class id -1 or empty text is dropped before it is queued, so an empty text
    // leaves an existing label as it was.
    if (label_class_id == -1 || text.empty())
        return;
    enqueue([=] { return add_label(key, { Geometry::Point_2D(x, y) }, symbol_size, label_class_id, text); });
}

void Label_engine_2D_::add_feature_label(const Feature_key& key, const std::vector<Geometry::Point_2D>& part,
    double symbol_size, std::int32_t label_class_id, const std::string& text)
{
    if (label_class_id == -1 || text.empty())
        return;
    // The capture copies key, part and text, because the caller's references may be gone by the
    // time the command runs.
    enqueue([=] { return add_label(key, part, symbol_size, label_class_id, text); });
}

// Looks the class up when the command runs, not when the caller asked, so the classes registered
// at that moment decide. An unknown class id changes nothing and returns false.
bool Label_engine_2D_::add_label(const Feature_key& key, std::vector<Geometry::Point_2D> part, double symbol_size,
    std::int32_t label_class_id, const std::string& text)
{
    const auto it = label_classes_.find(label_class_id);
    if (it == label_classes_.end())
        return false;
    Feature_data_2D_ data;
    data.set_key(key);
    data.set_symbol_size(symbol_size);
    data.set_text(text);
    data.add_part(part);
    return add_or_update_feature(data, it->second);
}

void Label_engine_2D_::remove_feature(const Feature_key& key)
{
    enqueue([this, key] { return run_remove_feature(key); });
}

bool Label_engine_2D_::run_remove_feature(const Feature_key& key)
{
    const Feature_family* family = families_.find(key);
    if (!family)
        return false;
    // Marking comes before the removal because it still reads the feature's family, which
    // remove_family takes out of the list.
    if (family->geometry_kind == Feature_family::point)
        mark_near_point_symbol(*family, true);
    return remove_family(key);
}

void Label_engine_2D_::set_feature_text(const Feature_key& key, const std::string& text)
{
    enqueue([this, key, text] { return run_set_feature_text(key, text); });
}

bool Label_engine_2D_::run_set_feature_text(const Feature_key& key, const std::string& text)
{
    Feature_family* family = families_.find(key);
    if (!family)
        return false;
    // Leaves before the update hooks when no label would change. A feature without labels ends
    // here too, since all_of is true for an empty range.
    if (std::all_of(family->label_families.begin(), family->label_families.end(),
            [&text](const auto& label) { return label->text() == text; }))
        return false;
    feature_updating(*family);
    for (const auto& label : family->label_families) {
        if (label->text() == text)
            continue;
        label->set_text(text);
        label->measure_text();
        // Only shown records are marked for placement; for a hidden one set_text has just raised
        // the text_changed flag.
        for (Position_record& record : label->records()) {
            if (record.shown)
                record.needs_placement = true;
        }
    }
    feature_updated(*family);
    return true;
}

// Collects keys per source so that a burst of changes costs one reread. Only the call that turns
// the pending set from empty to filled queues a command: {A, B} followed by {B, C} before the
// command runs gives one reread of three keys. An empty key list queues nothing.
void Label_engine_2D_::features_changed(const std::vector<Feature_key>& keys, std::int32_t data_source_id)
{
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(reread_mutex_);
        std::set<Feature_key>& pending = pending_rereads_[data_source_id];
        const bool was_empty = pending.empty();
        pending.insert(keys.begin(), keys.end());
        first = was_empty && !pending.empty();
    }
    // The two mutexes are never held together.
    if (first)
        enqueue([this, data_source_id] { return run_reread(data_source_id); });
}

std::size_t Label_engine_2D_::pending_rereads(std::int32_t data_source_id) const
{
    // Looks up with find, as operator[] would insert an entry for an unknown source; such a source
    // counts as 0.
    const std::lock_guard<std::mutex> lock(reread_mutex_);
    const auto it = pending_rereads_.find(data_source_id);
    return it == pending_rereads_.end() ? 0 : it->second.size();
}

bool Label_engine_2D_::run_reread(std::int32_t data_source_id)
{
    std::set<Feature_key> taken;
    {
        const std::lock_guard<std::mutex> lock(reread_mutex_);
        // Swapping empties the pending set under the lock, so keys reported while the query runs
        // find it empty and queue a reread of their own. The keys are taken before the checks
        // below and are dropped if one of these ends the command.
        taken.swap(pending_rereads_[data_source_id]);
    }
    const std::shared_ptr<const Extent> view = current_view();
    const auto source = data_sources_.find(data_source_id);
    if (!enabled_ || !view || view->is_degenerate() || source == data_sources_.end() || !source->second.visible)
        return false;
    const std::vector<Feature_key> keys(taken.begin(), taken.end());
    bool changed = false;
    for (const auto& label_class : classes_of(data_source_id)) {
        if (!label_class->labels_visible() || !view->shows_class(*label_class))
            continue;
        // The changed keys that this class labels before the query. Those that do not come back
        // with a text lose the label below; labels of unchanged features are left alone.
        std::vector<Feature_key> kept;
        for (const Feature_key& key : keys_labelled_by(label_class->id())) {
            if (taken.count(key))
                kept.push_back(key);
        }
        source->second.source->begin_query(label_class, view, keys, std::make_shared<Update_feature_recognizer>());
        std::set<Feature_key> handed_out;
        Feature_data_2D_ record;
        while (source->second.source->next_feature(record)) {
            // A record without text stays out of handed_out, so a feature whose text became empty
            // loses its label of this class.
            if (record.text().empty())
                continue;
            // The call stands before "|| changed", because the other order would skip it once
            // something has changed.
            changed = add_or_update_feature(record, label_class) || changed;
            handed_out.insert(record.key());
        }
        for (const Feature_key& key : kept) {
            if (!handed_out.count(key))
                changed = remove_label(key, label_class->id()) || changed;
        }
    }
    return changed;
}

// A null or degenerate view keeps the current one: nothing is marked up front, but the sources are
// queried again. A pass cancelled on the way returns false, and what it has already changed stays.
bool Label_engine_2D_::run_view_command(const std::shared_ptr<const Extent>& view)
{
    clear_cancel();
    if (!enabled_)
        return false;
    bool changed = false;
    if (view && !view->is_degenerate()) {
        set_current_view(view);
        // The rotation comes in degrees and is kept as (cos, sin), so 90 degrees gives about (0,
        // 1).
        const double radians = view->rotation() * 3.141592653589793 / 180.0;
        view_rotation_ = Geometry::Point_2D(std::cos(radians), std::sin(radians));
        for (const auto& family : families_.list()) {
            if (is_canceled())
                return false;
            for (const auto& label : family->label_families) {
                for (Position_record& record : label->records()) {
                    record.needs_placement = true;
                    changed = true;
                }
            }
        }
        // Set only after the loop has reached every family. A cancelled loop leaves the flag as it
        // was, so mark_near_point_symbol does not skip its scan on the strength of a half-finished
        // marking.
        every_record_marked_ = true;
    }
    const std::shared_ptr<const Extent> current = current_view();
    if (!current || current->is_degenerate())
        return changed;
    bool canceled = false;
    for (const auto& [id, entry] : data_sources_) {
        if (!entry.visible)
            continue;
        for (const auto& label_class : classes_of(id)) {
            if (!label_class->labels_visible() || !current->shows_class(*label_class))
                continue;
            changed = query_class(*entry.source, label_class, current, canceled) || changed;
            if (canceled)
                return false;
        }
    }
    const double unit_size = current->resolution();
    const double wrap_width = current->world_width();
    // Keys are gathered first and removed afterwards, since remove_family changes the list this
    // loop walks.
    std::vector<Feature_key> outside;
    for (const auto& family : families_.list()) {
        if (family->geometry_kind != Feature_family::point)
            continue;
        // Resolution and world width belong to the view, so the envelope is renewed before it is
        // tested against that view. A feature whose sourceless_label_count is not 0 stays even
        // when its points lie outside.
        family->update_point_envelope(unit_size, wrap_width);
        if (family->sourceless_label_count == 0 && family->points_outside_view(*current))
            outside.push_back(family->key);
    }
    for (const Feature_key& key : outside) {
        if (is_canceled())
            return false;
        changed = remove_family(key) || changed;
    }
    return changed;
}

bool Label_engine_2D_::query_class(Label_data_source<2>& source, const std::shared_ptr<Label_class_>& label_class,
    const std::shared_ptr<const Extent>& view, bool& canceled)
{
    // Taken before the query, so it holds just the labels from earlier passes; these are the
    // candidates for removal.
    const std::vector<Feature_key> labelled = keys_labelled_by(label_class->id());
    std::vector<Feature_key> seen;
    source.begin_query(
        label_class, view, {}, std::make_shared<Feature_recognizer_>(label_class->id(), families_, seen));
    bool changed = false;
    Feature_data_2D_ record;
    while (source.next_feature(record)) {
        // Leaving here also skips the removal below. With the query cut short, seen is incomplete,
        // and labels of features not reached yet would be taken away.
        if (is_canceled()) {
            canceled = true;
            return false;
        }
        if (!record.text().empty())
            changed = add_or_update_feature(record, label_class) || changed;
    }
    // binary_search needs seen in order, and the recognizer, which holds a reference to it, may
    // fill it in any order.
    std::sort(seen.begin(), seen.end());
    for (const Feature_key& key : labelled) {
        if (!std::binary_search(seen.begin(), seen.end(), key))
            changed = remove_label(key, label_class->id()) || changed;
    }
    return changed;
}

std::vector<Feature_key> Label_engine_2D_::keys_labelled_by(std::int32_t label_class_id) const
{
    std::vector<Feature_key> keys;
    for (const auto& family : families_.list()) {
        if (labels_with(*family, label_class_id))
            keys.push_back(family->key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Label_engine_2D_::remove_label(const Feature_key& key, std::int32_t label_class_id)
{
    Feature_family* family = families_.find(key);
    if (!family)
        return false;
    const bool removed = family->remove_label_family(
        label_class_id, [this](Label_family& label) { label_family_removing(label); },
        [this](std::int32_t graphic_id) { remove_graphic(graphic_id); });
    // The family goes with its last label, so the pointer must not be used after this.
    if (family->label_families.empty())
        families_.remove(key);
    return removed;
}

void Label_engine_2D_::remove_graphic(std::int32_t graphic_id)
{
    // An id of -1 stands for a record without a graphic in the layer.
    if (graphic_id != -1)
        layer_.remove_label(graphic_id);
}

// Replaces the geometry of a feature, creating it if the key is new, and sets the label of one
// class. The steps build on each other: rings and holes first, then the geometry kind, the merged
// line parts, the text, and finally one record per remaining part. Empty text updates the geometry
// and leaves the label texts alone.
bool Label_engine_2D_::add_or_update_feature(Feature_data_2D_& data, const std::shared_ptr<Label_class_>& label_class)
{
    Feature_family& family = families_.find_or_add(data.key());
    // The swap avoids a copy but leaves the feature's old parts in data, so the caller must not
    // read its geometry afterwards.
    family.working_parts.swap(data.edit_parts());
    family.unsimplified_parts.clear();
    family.holes.clear();
    family.last_unit_size = 0;
    if (label_class->placement() == polygon_placement) {
        // Rings are closed before the holes are separated from them.
        family.close_rings();
        family.separate_holes();
    }
    family.set_kind_from_placement(*label_class);
    family.merge_line_parts(*label_class);
    family.symbol_size = data.symbol_size();
    const std::shared_ptr<const Extent> view = current_view();
    // A new or moved symbol can block labels of other features as well as free them, so their
    // records are looked at too. Without a view there is no resolution to size the envelope with.
    if (family.geometry_kind == Feature_family::point && view) {
        family.update_point_envelope(view->resolution(), view->world_width());
        mark_near_point_symbol(family, false);
    }
    if (!data.text().empty()) {
        Label_family& label = family.find_or_add_label_family(label_class);
        if (label.text() != data.text()) {
            std::string text = data.text();
            // Wrapping comes before measuring, so that the box is that of the broken lines.
            if (label_class->text_wrap_mode() == 2)
                wrap_label_text(text, label_class->text_wrap_width());
            label.set_text(text);
            label.measure_text();
        }
        label.feature_angle = data.angle();
    }
    feature_updating(family);
    // The labels of all classes share the working parts, so each of them is resized, not just the
    // one set above. Going from three parts to one removes two records per label, along with their
    // graphics.
    for (const auto& label : family.label_families) {
        label->resize_records(
            family.working_parts.size(), [this](std::int32_t graphic_id) { remove_graphic(graphic_id); });
        for (Position_record& record : label->records())
            record.needs_placement = true;
    }
    family.simplify_lines(size_ratio());
    feature_updated(family);
    return true;
}

void Label_engine_2D_::mark_near_point_symbol(const Feature_family& point, bool removed)
{
    // With every record marked already, the scan could add nothing.
    if (every_record_marked_)
        return;
    const std::shared_ptr<const Extent> view = current_view();
    for (const auto& family : families_.list()) {
        for (const auto& label : family->label_families) {
            for (Position_record& record : label->records()) {
                // A shown label gains nothing from a symbol going away, so a removal concerns
                // hidden records only.
                if (record.needs_placement || (removed && record.shown))
                    continue;
                // After an update the symbol's former place is no longer known, so any hidden
                // record may have become free and is marked without a conflict test.
                if (!removed && !record.shown) {
                    record.needs_placement = true;
                    continue;
                }
                if (view && conflicts_with_point_symbol(point, record.footprint, *view))
                    record.needs_placement = true;
            }
        }
    }
}

bool Label_engine_2D_::remove_family(const Feature_key& key)
{
    Feature_family* family = families_.find(key);
    if (!family)
        return false;
    for (const auto& label : family->label_families) {
        // The hook runs while the label and its records still exist, before their graphics are
        // removed.
        label_family_removing(*label);
        for (const Position_record& record : label->records())
            remove_graphic(record.graphic_id);
    }
    return families_.remove(key);
}

void Label_engine_2D_::on_label_class_added(const Label_class_& label_class)
{
    const double ratio = size_ratio();
    for (const auto& family : families_.list()) {
        if (labels_with(*family, label_class.id()))
            family->simplify_lines(ratio);
    }
}

bool Label_engine_2D_::on_label_class_replaced(const Label_class_& old_class, const Label_class_& new_class)
{
    const bool kind_changed = old_class.placement() != new_class.placement();
    const double ratio = size_ratio();
    bool touched = false;
    for (const auto& family : families_.list()) {
        if (!labels_with(*family, old_class.id()) && !labels_with(*family, new_class.id()))
            continue;
        // Labels of other classes on the same feature are marked too, because the simplification
        // below works on the geometry they share.
        for (const auto& label : family->label_families) {
            for (Position_record& record : label->records()) {
                record.needs_placement = true;
                // With another placement the kind stored in the record no longer applies, so it is
                // reset to -1.
                if (kind_changed)
                    record.placement_kind = -1;
            }
        }
        family->simplify_lines(ratio);
        touched = true;
    }
    return touched;
}

// Returns whether a record was marked, so a matching label without records does not count as a
// change.
bool Label_engine_2D_::mark_records(const std::function<bool(const Label_family&)>& which)
{
    bool any = false;
    for (const auto& family : families_.list()) {
        for (const auto& label : family->label_families) {
            if (!which(*label))
                continue;
            for (Position_record& record : label->records()) {
                record.needs_placement = true;
                any = true;
            }
        }
    }
    return any;
}

bool Label_engine_2D_::mark_all()
{
    // The partial marking functions below leave this flag alone, as they may pass over unmarked
    // records.
    every_record_marked_ = true;
    return mark_records([](const Label_family&) { return true; });
}

bool Label_engine_2D_::mark_by_data_source(std::int32_t data_source_id)
{
    return mark_records([data_source_id](const Label_family& label) {
        return label.label_class()->data_source_id() == data_source_id;
    });
}

bool Label_engine_2D_::mark_by_label_class(const Label_class_& label_class)
{
    const std::int32_t id = label_class.id();
    return mark_records([id](const Label_family& label) { return label.label_class()->id() == id; });
}

bool Label_engine_2D_::drop_label_class(const std::shared_ptr<Label_class_>& label_class)
{
    // Copied up front, so the id stays usable after the class is erased from the map. The layer is
    // told once before the first graphic goes and once after the class is gone.
    const std::int32_t id = label_class->id();
    layer_.label_class_removing(id);
    bool changed = false;
    const auto& list = families_.list();
    // Runs from the end, so that removing entry i does not disturb the lower indexes still to be
    // visited.
    for (std::size_t i = list.size(); i-- > 0;) {
        // The copied pointer keeps the family, and with it the key passed to remove, alive until
        // the end of the step.
        const std::shared_ptr<Feature_family> family = list[i];
        if (!family->remove_label_family(id, [this](Label_family& label) { label_family_removing(label); },
                [this](std::int32_t graphic_id) { remove_graphic(graphic_id); }))
            continue;
        changed = true;
        if (family->label_families.empty())
            families_.remove(family->key);
    }
    label_classes_.erase(id);
    layer_.label_class_removed(id);
    return changed;
}

} // namespace Vexa_runtimecore::Labeling
