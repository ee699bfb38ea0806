/*
 * Holds the queue, the registered sources and classes, and the view, and leaves labels and
 * placement to a derived class through pure virtual hooks. Public calls queue commands, `process`
 * runs them, and the hooks are called from there, apart from `on_zoomed_out`, which `set_view`
 * calls directly. A hook's bool result mostly ends up as the result of a command, where true asks
 * for `place`. Settings and the layer switch bypass the queue and reach the layer at once.
 */
#pragma once

#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Feature_key.h"
#include "labeling/engine/Feature_recognizer.h"
#include "labeling/engine/Label_engine.h"
#include "labeling/engine/Label_layer_interface.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>

namespace Vexa_runtimecore::Labeling {

class Feature_data_2D_;

template <int Dimension>
class Label_engine_;

// The engine's state that does not depend on the dimension, its command
// queue, and the commands over data sources and label classes.
template <>
class Label_engine_<2> : public Label_engine<2>
{
public:
    // Re-reading changed features: every feature is handed out again.
    class Update_feature_recognizer : public Feature_recognizer
    {
    public:
        bool recognize(const Feature_key&) override { return false; }
    };

    std::shared_ptr<Label_class_factory> create_label_class_factory() const override;
    void set_conflict_mode_limit(std::int32_t limit) override;
    void set_enabled(bool enabled) override;
    std::int32_t add_data_source_3d(const std::shared_ptr<Label_data_source<3>>& source) override;
    std::int32_t add_data_source(const std::shared_ptr<Label_data_source<2>>& source) override;
    void remove_data_source(std::int32_t id) override;
    void narrow_data_source_scale_range(std::int32_t id, double min_scale, double max_scale) override;
    void set_data_source_visible(std::int32_t id, bool visible) override;
    std::int32_t add_label_class(const std::shared_ptr<Label_class>& label_class, std::int32_t data_source_id) override;
    std::int32_t add_label_class(const std::shared_ptr<Label_class>& label_class) override;
    void update_label_class(std::int32_t id, const std::shared_ptr<Label_class>& label_class) override;
    void set_label_class_scale_range(std::int32_t id, double min_scale, double max_scale) override;
    void remove_label_class(std::int32_t id) override;
    void set_view(const std::shared_ptr<const Extent>& view) override;
    bool is_new_view(const std::shared_ptr<const Extent>& view) const override;
    bool has_pending_commands() const override;
    void process() override;
    // One atomic exchange sets the flag and reads the old value, so of several callers only the
    // first after a clear gets false.
    bool cancel() override { return cancel_flag_.exchange(true); }
    void set_layer_switch(bool on) override;
    bool layer_switch() const override { return layer_switch_; }

    // Label fade, move and turn durations, forwarded while the switch is on.
    void set_setting_a(std::uint8_t value);
    std::uint8_t setting_a() const { return setting_a_; }
    void set_setting_b(std::uint8_t value);
    std::uint8_t setting_b() const { return setting_b_; }
    void set_setting_c(std::uint8_t value);
    std::uint8_t setting_c() const { return setting_c_; }

protected:
    using Command = std::function<bool()>;
    // What the engine keeps per registered source, under the id it gave out.
    struct Data_source_entry
    {
        std::shared_ptr<Label_data_source<2>> source;
        bool visible = false;
    };

    // The layer is held by reference, not owned, and must outlive the engine.
    explicit Label_engine_(Label_layer_interface<2>& layer)
        : layer_(layer)
    { }

    // Called on the thread of the `set_view` caller, before the new view is queued and with the
    // queue mutex free.
    virtual void on_zoomed_out() = 0;
    virtual bool add_or_update_feature(Feature_data_2D_& data, const std::shared_ptr<Label_class_>& label_class) = 0;
    virtual bool remove_family(const Feature_key& key) = 0;
    virtual void on_label_class_added(const Label_class_&) { }
    // Gets the old and the new settings as two separate objects and returns true when the change
    // calls for a refresh. The class in the map may hold either, as scale changes are made before
    // the call and updates after it.
    virtual bool on_label_class_replaced(const Label_class_& old_class, const Label_class_& new_class) = 0;
    // The result of the marking hooks becomes that of the command, so true leads to a placement in
    // the same batch.
    virtual bool mark_all() = 0;
    virtual bool mark_by_data_source(std::int32_t data_source_id) = 0;
    virtual bool mark_by_label_class(const Label_class_& label_class) = 0;
    // Callers pass a class that is in the map and use the result as a sign that something shown
    // has changed.
    virtual bool drop_label_class(const std::shared_ptr<Label_class_>& label_class) = 0;
    // Runs at most once per batch, after all its commands, and without the queue mutex.
    virtual void place() = 0;
    // The command of `set_view`: an empty view refreshes with the current one.
    virtual bool run_view_command(const std::shared_ptr<const Extent>& view) = 0;

    void enqueue(Command command);
    // Returns a shared pointer of its own, so the view stays valid for the caller even if another
    // one is set meanwhile.
    std::shared_ptr<const Extent> current_view() const;
    void set_current_view(std::shared_ptr<const Extent> view);
    // The view's scale over its unit size, 1 without a view or unit size.
    double size_ratio() const;
    bool is_canceled() const { return cancel_flag_.load(); }
    // Until this is called the flag stays set, since `process` itself does not reset it.
    void clear_cancel() { cancel_flag_.store(false); }
    // The classes bound to a source, in id order.
    std::vector<std::shared_ptr<Label_class_>> classes_of(std::int32_t data_source_id) const;

    Label_layer_interface<2>& layer_;
    bool enabled_ = true;
    std::int32_t conflict_mode_limit_ = 2;
    std::map<std::int32_t, Data_source_entry> data_sources_;
    // Keyed by the class's own id, which an update keeps even when it puts a new object in place.
    std::map<std::int32_t, std::shared_ptr<Label_class_>> label_classes_;

private:
    std::int32_t register_data_source(std::shared_ptr<Label_data_source<2>> source);
    void apply_scale_range(const std::vector<std::int32_t>& class_ids, double min_scale, double max_scale, bool narrow);
    bool run_add_label_class(const std::shared_ptr<Label_class_>& label_class, std::int32_t data_source_id);
    bool run_update_label_class(std::int32_t id, const std::shared_ptr<Label_class_>& label_class);
    void forward_settings();
    // Stores a changed setting and forwards it while the switch is on.
    void set_setting(
        std::uint8_t& setting, std::uint8_t value, void (Label_layer_interface<2>::*forward)(std::uint8_t));

    // Read and written under `queue_mutex_`, through `current_view` and `set_current_view`.
    std::shared_ptr<const Extent> view_;
    // A list, because `pending_view_` must stay valid while other commands are added behind it.
    std::list<Command> queue_;
    // The waiting view command, or empty. It must be reset or replaced whenever that command
    // leaves the queue.
    std::optional<std::list<Command>::iterator> pending_view_;
    // Mutable so that const queries can lock it.
    mutable std::mutex queue_mutex_;
    std::atomic<bool> cancel_flag_ { false };
    // Atomic because ids are handed out on the calling thread, outside the queue.
    std::atomic<std::int32_t> id_counter_ { 0 };
    bool layer_switch_ = true;
    std::uint8_t setting_a_ = 18;
    std::uint8_t setting_b_ = 0;
    std::uint8_t setting_c_ = 0;
};

} // namespace Vexa_runtimecore::Labeling
