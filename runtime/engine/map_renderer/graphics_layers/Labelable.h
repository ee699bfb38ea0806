#pragma once

#include "map_renderer/graphics_layers/Delayed_call.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace Vexa_runtimecore::Labeling {
class Label_class_;
template <int Dimension>
class Label_engine;
} // namespace Vexa_runtimecore::Labeling

namespace Vexa_runtimecore::Map_renderer {

template <int Dimension>
class Labelable;

// What a layer whose graphics or features carry labels shares: its label
// classes (the master copies), registered with the map's label engine while
// labels are enabled and the layer is bound, as copies that carry the
// layer's visibility, opacity and scale range. Changes of those are handed
// to the engine at most once per 100 ms, merged; data changes at once.
//
// The engine is always looked up with no lock of this object held: the map
// binds its layers under its own display lock, which its label engine look-up
// takes too. Binding therefore registers the classes from a short thread of
// its own, as soon as the map has let go.
template <>
class Labelable<2>
{
public:
    enum Reason : std::int32_t {
        bound = 0,
        unbound = 1,
        visibility_changed = 2,
        opacity_changed = 3,
        scale_range_changed = 4,
        data_changed = 5
    };
    static constexpr double refresh_delay_milliseconds = 100;

    Labelable() = default;
    Labelable(const Labelable&) = delete;
    Labelable& operator=(const Labelable&) = delete;
    virtual ~Labelable();

    // What the layer tells its label source.
    void notify(std::int32_t reason);
    // Switches the layer's labels on or off.
    void set_labels_enabled(bool enabled);
    bool labels_enabled() const;
    // Invalid_argument_exception "Label class with same id already added"
    // for a second class of one id. While active the engine gets its copy.
    std::int32_t add_label_class(const std::shared_ptr<Labeling::Label_class_>& label_class);
    // Active: the classes are registered with the engine.
    bool label_source_active() const;
    std::int32_t label_source_id() const;

protected:
    // The label engine of the layer's map, or null.
    virtual std::shared_ptr<Labeling::Label_engine<2>> label_engine() = 0;
    // Makes the layer's data source, registers it and answers its id.
    virtual std::int32_t attach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine) = 0;
    // Unregisters it; the engine may be gone.
    virtual void detach_label_source(const std::shared_ptr<Labeling::Label_engine<2>>& engine) = 0;
    virtual bool is_labelable() = 0;
    virtual double label_opacity() = 0;
    // The effective minimum scale, then the effective maximum scale.
    virtual std::pair<double, double> label_scale_range() = 0;

    // The engine's copy of a class: the layer's scale range, visible when
    // the class is and the layer can show labels, opacity the layer's times
    // the class's (each clamped to 0..1, NaN as 1).
    std::shared_ptr<Labeling::Label_class_> make_engine_label_class_(const Labeling::Label_class_& label_class);
    // The refresh and registration threads stopped and waited for: a layer
    // calls it first thing in its destructor, before the parts the
    // callbacks read go away.
    void stop_label_tasks_();

private:
    // With m_label_mutex held: registers or unregisters as enabled and bound
    // ask, with the engine looked up before the lock was taken.
    void update_registration_(const std::shared_ptr<Labeling::Label_engine<2>>& engine);
    void register_label_classes_(const std::shared_ptr<Labeling::Label_engine<2>>& engine);
    void unregister_label_classes_();
    void register_when_bound_();
    void refresh_label_classes_();

    mutable std::mutex m_label_mutex;
    bool m_enabled = false;
    bool m_bound = false;
    bool m_registered = false;
    std::weak_ptr<Labeling::Label_engine<2>> m_wp_label_engine;
    std::unordered_map<std::int32_t, std::shared_ptr<Labeling::Label_class_>> m_label_classes;
    std::int32_t m_source_id = -1;
    Delayed_call m_refresh_timer;
    Delayed_call m_registration;
};

} // namespace Vexa_runtimecore::Map_renderer
