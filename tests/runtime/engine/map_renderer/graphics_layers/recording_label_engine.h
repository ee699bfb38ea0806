/*
 * Stands in for the 2D label engine by turning the calls it records into short strings in one
 * list, so a test can compare both the calls and their order. Sources and classes are also kept by
 * id, and each class update leaves a snapshot of its values. The recording methods share one
 * mutex, so calls may come from several threads. The remaining overrides do nothing or return a
 * fixed answer, and leave no trace in the list.
 */
#pragma once

// A label engine that only records what layers and their label sources ask
// of it, so that tests see every call (and its order) at once, without a
// placement pass.

#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Label_engine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Graphics_layers_test_support {

namespace Labeling = Vexa_runtimecore::Labeling;

class Recording_label_engine : public Labeling::Label_engine<2>
{
public:
    struct Update
    {
        // Values are copied at the time of the call, so later changes to the class do not alter an
        // update already recorded.
        std::int32_t class_id;
        double opacity;
        bool visible;
        double min_scale;
        double max_scale;
    };

    std::shared_ptr<Labeling::Label_class_factory> create_label_class_factory() const override { return nullptr; }
    void set_conflict_mode_limit(std::int32_t) override { }
    void set_enabled(bool) override { }
    // Takes no 3D sources: the answer is -1, and neither the call nor the source is recorded.
    std::int32_t add_data_source_3d(const std::shared_ptr<Labeling::Label_data_source<3>>&) override { return -1; }
    std::int32_t add_data_source(const std::shared_ptr<Labeling::Label_data_source<2>>& source) override
    {
        const std::lock_guard lock(mutex);
        // The id is written into the source itself as well as returned. Ids start at 1 and are not
        // reused after a removal.
        source->id = next_source_id++;
        sources[source->id] = source;
        calls.push_back("add source " + std::to_string(source->id));
        return source->id;
    }
    void remove_data_source(std::int32_t id) override
    {
        const std::lock_guard lock(mutex);
        // Drops this engine's share in the source. An unknown id erases nothing but is still
        // recorded.
        sources.erase(id);
        calls.push_back("remove source " + std::to_string(id));
    }
    void narrow_data_source_scale_range(std::int32_t, double, double) override { }
    void set_data_source_visible(std::int32_t id, bool visible) override
    {
        const std::lock_guard lock(mutex);
        calls.push_back((visible ? "show source " : "hide source ") + std::to_string(id));
    }
    std::int32_t add_label_class(
        const std::shared_ptr<Labeling::Label_class>& label_class, std::int32_t source) override
    {
        const std::lock_guard lock(mutex);
        // The cast gives null for a label class of another type; its id still gets an entry.
        // Adding the same id again replaces the entry.
        classes[label_class->id()] = std::dynamic_pointer_cast<Labeling::Label_class_>(label_class);
        calls.push_back("add class " + std::to_string(label_class->id()) + " to " + std::to_string(source));
        return label_class->id();
    }
    std::int32_t add_label_class(const std::shared_ptr<Labeling::Label_class>& label_class) override
    {
        // A class without a source is recorded with source -1, as in "add class 7 to -1". The lock
        // is left to the other overload, since this mutex cannot be taken twice by one thread.
        return add_label_class(label_class, -1);
    }
    void update_label_class(std::int32_t id, const std::shared_ptr<Labeling::Label_class>& label_class) override
    {
        const std::lock_guard lock(mutex);
        // Opacity is read through the concrete type; -1 marks a class that is not of it.
        const auto* c = dynamic_cast<const Labeling::Label_class_*>(label_class.get());
        updates.push_back({ id, c ? c->opacity() : -1, label_class->labels_visible(), label_class->min_scale(),
            label_class->max_scale() });
        calls.push_back("update class " + std::to_string(id));
    }
    void set_label_class_scale_range(std::int32_t, double, double) override { }
    void remove_label_class(std::int32_t id) override
    {
        const std::lock_guard lock(mutex);
        classes.erase(id);
        calls.push_back("remove class " + std::to_string(id));
    }
    void add_point_label(
        const Labeling::Feature_key&, double, double, double, std::int32_t, const std::string&) override
    { }
    void add_feature_label(const Labeling::Feature_key&, const std::vector<Vexa_runtimecore::Geometry::Point_2D>&,
        double, std::int32_t, const std::string&) override
    { }
    void remove_feature(const Labeling::Feature_key&) override { }
    void set_feature_text(const Labeling::Feature_key&, const std::string&) override { }
    void features_changed(const std::vector<Labeling::Feature_key>& keys, std::int32_t source) override
    {
        const std::lock_guard lock(mutex);
        std::string call = "changed " + std::to_string(source) + ":";
        // Keys keep the order they came in: features 5 and 6 of source 1 give "changed 1: 1/5
        // 1/6".
        for (const auto& key : keys)
            call += " " + std::to_string(key.data_source_id) + "/" + std::to_string(key.feature_id);
        calls.push_back(call);
    }
    void set_view(const std::shared_ptr<const Labeling::Extent>& view) override
    {
        const std::lock_guard lock(mutex);
        // A null view is recorded as "refresh", any other as "view", without its extent.
        calls.push_back(view ? "view" : "refresh");
    }
    bool is_new_view(const std::shared_ptr<const Labeling::Extent>&) const override { return false; }
    bool has_pending_commands() const override { return false; }
    void process() override { }
    bool cancel() override { return false; }
    void set_layer_switch(bool) override { }
    bool layer_switch() const override { return true; }

    std::vector<std::string> taken_calls()
    {
        const std::lock_guard lock(mutex);
        // Hands over the calls so far and starts afresh, so the next use returns only what came
        // since. The clear is needed because a moved-from vector has no guaranteed content.
        auto result = std::move(calls);
        calls.clear();
        return result;
    }
    std::size_t update_count()
    {
        const std::lock_guard lock(mutex);
        // Counts from construction on: taking the calls does not reset the updates.
        return updates.size();
    }

    // Public so that a test can hold it while reading the fields below directly; it must be
    // released before calling a method that locks.
    mutable std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<Update> updates;
    std::map<std::int32_t, std::shared_ptr<Labeling::Label_data_source<2>>> sources;
    std::map<std::int32_t, std::shared_ptr<Labeling::Label_class_>> classes;
    std::int32_t next_source_id = 1;
};

} // namespace Graphics_layers_test_support
