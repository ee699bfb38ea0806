/*
 * Turns calls on the engine into queued commands and runs them in `process`. A call captures its
 * arguments, copying a label class so that later edits by the caller have no effect, and the
 * command changes the maps of sources and classes when it runs. A command returns true to ask for
 * placement, and `process` places once per batch. Changes that need features read again call
 * `set_view` with an empty view, which queues a refresh for the next batch. The queue mutex covers
 * the queue, the pending view and the current view, and is not held while commands run.
 */
#include "labeling/engine/Label_engine_.h"

#include "labeling/engine/Label_class_factory_2D.h"
#include "labeling/engine/Label_data_source_adapter_3d_2d.h"

namespace Vexa_runtimecore::Labeling {

namespace {

// Two missing symbols count as the same and one missing symbol as a difference, so `equals` is
// reached only with both present.
bool same_symbol(const Label_class_& a, const Label_class_& b)
{
    const auto sa = a.symbol();
    const auto sb = b.symbol();
    if (!sa || !sb)
        return !sa && !sb;
    return sa->equals(*sb);
}

// The properties whose change makes the engine read the class's labels anew.
bool same_labels(const Label_class_& a, const Label_class_& b)
{
    // The scale range is not compared: a class that differs only there keeps its labels, and
    // `on_label_class_replaced` decides what follows from the change.
    return a.expression().text() == b.expression().text() && same_symbol(a, b)
        && a.text_wrap_mode() == b.text_wrap_mode() && a.text_wrap_width() == b.text_wrap_width()
        && a.where_clause_text() == b.where_clause_text();
}

} // namespace

std::shared_ptr<Label_class_factory> Label_engine_<2>::create_label_class_factory() const
{
    return std::make_shared<Label_class_factory_2D>();
}

void Label_engine_<2>::enqueue(Command command)
{
    // The mutex is not recursive, so the caller must not hold it. Commands may enqueue further
    // ones because `process` releases it before running them.
    const std::lock_guard<std::mutex> lock(queue_mutex_);
    queue_.push_back(std::move(command));
}

void Label_engine_<2>::set_conflict_mode_limit(std::int32_t limit)
{
    enqueue([this, limit] {
        conflict_mode_limit_ = limit;
        return mark_all();
    });
}

void Label_engine_<2>::set_enabled(bool enabled)
{
    enqueue([this, enabled] {
        enabled_ = enabled;
        return mark_all();
    });
}

std::int32_t Label_engine_<2>::register_data_source(std::shared_ptr<Label_data_source<2>> source)
{
    // The counter starts at 0, so no source gets -1, the mark of an unbound class. The caller can
    // use the id at once: commands queued later run after the registration.
    const std::int32_t id = id_counter_.fetch_add(1);
    // Must precede the capture below, which moves `source` away and leaves it empty.
    source->id = id;
    enqueue([this, id, source = std::move(source)] {
        // A source starts out invisible until `set_data_source_visible` turns it on.
        data_sources_[id] = Data_source_entry { source, false };
        return false;
    });
    return id;
}

std::int32_t Label_engine_<2>::add_data_source_3d(const std::shared_ptr<Label_data_source<3>>& source)
{
    auto adapter = std::make_shared<Label_data_source_adapter_3d_2d>(source);
    const std::int32_t id = register_data_source(adapter);
    // Registration gave the id to the adapter only; the wrapped source gets the same one, so both
    // agree.
    source->id = id;
    return id;
}

std::int32_t Label_engine_<2>::add_data_source(const std::shared_ptr<Label_data_source<2>>& source)
{
    return register_data_source(source);
}

void Label_engine_<2>::remove_data_source(std::int32_t id)
{
    enqueue([this, id] {
        if (data_sources_.count(id) == 0)
            return false;
        // `classes_of` returns a list of its own that shares ownership, so the loop holds up even
        // if dropping a class changes the map.
        for (const auto& label_class : classes_of(id))
            drop_label_class(label_class);
        data_sources_.erase(id);
        return false;
    });
}

std::vector<std::shared_ptr<Label_class_>> Label_engine_<2>::classes_of(std::int32_t data_source_id) const
{
    std::vector<std::shared_ptr<Label_class_>> result;
    for (const auto& [id, label_class] : label_classes_) {
        if (label_class->data_source_id() == data_source_id)
            result.push_back(label_class);
    }
    return result;
}

void Label_engine_<2>::apply_scale_range(
    const std::vector<std::int32_t>& class_ids, double min_scale, double max_scale, bool narrow)
{
    bool replaced = false;
    for (const std::int32_t id : class_ids) {
        const auto it = label_classes_.find(id);
        if (it == label_classes_.end())
            continue;
        Label_class_& label_class = *it->second;
        // A class that has exactly this range already is skipped and causes no refresh.
        if (label_class.min_scale() == min_scale && label_class.max_scale() == max_scale)
            continue;
        // The class is changed in place, so its old settings must be copied first for the
        // comparison in `on_label_class_replaced`.
        const auto before = clone_label_class(label_class);
        if (narrow)
            label_class.restrict_scale_range(max_scale, min_scale);
        else
            label_class.set_scale_range(max_scale, min_scale);
        // The call stands left of `||` so that it runs for every changed class, even after an
        // earlier one has set the flag. One refresh then serves them all.
        replaced = on_label_class_replaced(*before, label_class) || replaced;
    }
    if (replaced)
        set_view(nullptr);
}

void Label_engine_<2>::narrow_data_source_scale_range(std::int32_t id, double min_scale, double max_scale)
{
    enqueue([this, id, min_scale, max_scale] {
        std::vector<std::int32_t> ids;
        for (const auto& label_class : classes_of(id))
            ids.push_back(label_class->id());
        // The command asks for no placement itself; `apply_scale_range` queues a refresh if a
        // class needs it.
        apply_scale_range(ids, min_scale, max_scale, true);
        return false;
    });
}

void Label_engine_<2>::set_label_class_scale_range(std::int32_t id, double min_scale, double max_scale)
{
    enqueue([this, id, min_scale, max_scale] {
        apply_scale_range({ id }, min_scale, max_scale, false);
        return false;
    });
}

void Label_engine_<2>::set_data_source_visible(std::int32_t id, bool visible)
{
    enqueue([this, id, visible] {
        const auto it = data_sources_.find(id);
        if (it == data_sources_.end())
            return false;
        it->second.visible = visible;
        return mark_by_data_source(id);
    });
}

std::int32_t Label_engine_<2>::add_label_class(
    const std::shared_ptr<Label_class>& label_class, std::int32_t data_source_id)
{
    // The engine needs the concrete class to clone it; a null pointer or a foreign implementation
    // fails the cast and yields -1.
    const auto* given = dynamic_cast<const Label_class_*>(label_class.get());
    if (!given || !given->is_valid())
        return -1;
    // The engine places with its own copy, made now.
    auto copy = clone_label_class(*given);
    enqueue([this, copy, data_source_id] { return run_add_label_class(copy, data_source_id); });
    // The copy carries the id of the given class, so it is known before the command runs. Adding
    // the same class twice replaces the entry in the map.
    return copy->id();
}

std::int32_t Label_engine_<2>::add_label_class(const std::shared_ptr<Label_class>& label_class)
{
    return add_label_class(label_class, -1);
}

bool Label_engine_<2>::run_add_label_class(const std::shared_ptr<Label_class_>& copy, std::int32_t data_source_id)
{
    // An unknown source id, such as the -1 passed by the overload without a source, leaves the
    // binding of the copy as it was.
    if (data_sources_.count(data_source_id))
        copy->set_data_source_id(data_source_id);
    layer_.label_class_changing(copy->id());
    label_classes_[copy->id()] = copy;
    // Only a class bound to a source has features to fetch, so only then are a refresh and a
    // placement asked for.
    const bool bound = copy->data_source_id() != -1;
    if (bound)
        set_view(nullptr);
    layer_.label_class_changed(copy->id());
    on_label_class_added(*copy);
    return bound;
}

void Label_engine_<2>::update_label_class(std::int32_t id, const std::shared_ptr<Label_class>& label_class)
{
    const auto* given = dynamic_cast<const Label_class_*>(label_class.get());
    if (id == -1 || !given)
        return;
    auto copy = clone_label_class(*given);
    enqueue([this, id, copy] { return run_update_label_class(id, copy); });
}

bool Label_engine_<2>::run_update_label_class(std::int32_t id, const std::shared_ptr<Label_class_>& label_class)
{
    const auto it = label_classes_.find(id);
    if (it == label_classes_.end())
        return false;
    // This pointer of its own keeps the old class alive while it is dropped and its place in the
    // map is taken.
    std::shared_ptr<Label_class_> stored = it->second;
    layer_.label_class_changing(id);
    const std::int32_t data_source_id = stored->data_source_id();
    bool changed = false;
    if (same_labels(*stored, *label_class)) {
        // Must run before `copy_from`, which overwrites the old settings it compares with.
        changed = on_label_class_replaced(*stored, *label_class);
        stored->copy_from(*label_class);
        // The binding belongs to the engine's entry, not to the settings passed in, so it is put
        // back after the copy.
        stored->set_data_source_id(data_source_id);
    } else {
        changed = drop_label_class(stored);
        // A copy of the stored class keeps its id; the new settings go over it.
        auto fresh = clone_label_class(*stored);
        fresh->copy_from(*label_class);
        fresh->set_data_source_id(data_source_id);
        label_classes_[id] = fresh;
        stored = fresh;
        // A bound class has to have its labels read again. For a class bound to source 3, a new
        // expression makes this true even if the drop changed nothing; unbound, with -1, the drop
        // alone decides.
        changed = changed || data_source_id != -1;
    }
    if (changed)
        set_view(nullptr);
    layer_.label_class_changed(id);
    on_label_class_added(*stored);
    return changed;
}

void Label_engine_<2>::remove_label_class(std::int32_t id)
{
    enqueue([this, id] {
        const auto it = label_classes_.find(id);
        if (it == label_classes_.end())
            return false;
        return drop_label_class(it->second);
    });
}

void Label_engine_<2>::set_view(const std::shared_ptr<const Extent>& view)
{
    // Read before the lock below is taken, since `current_view` locks the same mutex.
    const std::shared_ptr<const Extent> current = current_view();
    if (view && current && view->scale() != 0 && current->scale() != 0 && view->zoomed_out_from(*current))
        on_zoomed_out();
    const std::lock_guard<std::mutex> lock(queue_mutex_);
    // At most one view command waits in the queue. An empty or degenerate view gives way to the
    // waiting one, while a usable view replaces it and goes to the end, behind the commands queued
    // so far.
    if (pending_view_) {
        if (!view || view->is_degenerate())
            return;
        queue_.erase(*pending_view_);
    }
    queue_.push_back([this, view] { return run_view_command(view); });
    pending_view_ = std::prev(queue_.end());
    // Tells a pass that is still running that its view is out of date. A call that gave way above
    // does not get here.
    cancel_flag_.store(true);
}

bool Label_engine_<2>::is_new_view(const std::shared_ptr<const Extent>& view) const
{
    if (!view)
        return false;
    const std::shared_ptr<const Extent> current = current_view();
    // Compares with the view in force, not with one still waiting in the queue.
    return !current || !view->equals(*current);
}

bool Label_engine_<2>::has_pending_commands() const
{
    const std::lock_guard<std::mutex> lock(queue_mutex_);
    // Commands that `process` has already taken out no longer count, even while they run.
    return !queue_.empty();
}

void Label_engine_<2>::process()
{
    // Goes round again because commands may queue more, such as a refresh; it ends only when the
    // queue is found empty.
    while (true) {
        std::list<Command> commands;
        {
            const std::lock_guard<std::mutex> lock(queue_mutex_);
            if (queue_.empty())
                return;
            commands.swap(queue_);
            // After the swap the iterator points into the local list, so erasing through it from
            // `queue_` would be invalid.
            pending_view_.reset();
        }
        bool needs_placement = false;
        // The command stands left of `||`; the other way round, commands after the first true one
        // would be skipped.
        for (Command& command : commands)
            needs_placement = command() || needs_placement;
        if (needs_placement)
            place();
    }
}

std::shared_ptr<const Extent> Label_engine_<2>::current_view() const
{
    const std::lock_guard<std::mutex> lock(queue_mutex_);
    return view_;
}

void Label_engine_<2>::set_current_view(std::shared_ptr<const Extent> view)
{
    const std::lock_guard<std::mutex> lock(queue_mutex_);
    view_ = std::move(view);
}

double Label_engine_<2>::size_ratio() const
{
    const std::shared_ptr<const Extent> view = current_view();
    if (!view || view->resolution() == 0)
        return 1;
    // A scale of 10000 at a resolution of 2.5 gives 4000; the test above keeps out a division by
    // zero.
    return view->scale() / view->resolution();
}

void Label_engine_<2>::forward_settings()
{
    // Switched off, the layer gets 0 for all three while the stored values stay, ready to be sent
    // when the switch goes on again.
    layer_.set_fade_steps(layer_switch_ ? setting_a_ : 0);
    layer_.set_move_steps(layer_switch_ ? setting_b_ : 0);
    layer_.set_rotate_steps(layer_switch_ ? setting_c_ : 0);
}

void Label_engine_<2>::set_layer_switch(bool on)
{
    if (on == layer_switch_)
        return;
    layer_switch_ = on;
    forward_settings();
}

void Label_engine_<2>::set_setting(
    std::uint8_t& setting, std::uint8_t value, void (Label_layer_interface<2>::*forward)(std::uint8_t))
{
    if (value == setting)
        return;
    setting = value;
    // With the switch off the value is only stored. Setting 5 then leaves the layer at 0 until
    // `forward_settings` sends the 5.
    if (layer_switch_)
        (layer_.*forward)(value);
}

void Label_engine_<2>::set_setting_a(std::uint8_t value)
{
    set_setting(setting_a_, value, &Label_layer_interface<2>::set_fade_steps);
}

void Label_engine_<2>::set_setting_b(std::uint8_t value)
{
    set_setting(setting_b_, value, &Label_layer_interface<2>::set_move_steps);
}

void Label_engine_<2>::set_setting_c(std::uint8_t value)
{
    set_setting(setting_c_, value, &Label_layer_interface<2>::set_rotate_steps);
}

} // namespace Vexa_runtimecore::Labeling
