/*
 * Keeps a layer's label classes registered with the label engine exactly while
 * update_registration_ finds the layer both enabled and bound. notify and set_labels_enabled
 * change those two flags; registering attaches the source and then hands over a copy of each
 * class, and unregistering undoes both. Later changes of visibility, opacity or scale range
 * replace the copies through a delayed refresh. m_label_mutex guards the flags, the class map and
 * the engine reference, and is released around each label_engine() call.
 */
#include "map_renderer/graphics_layers/Labelable.h"

#include "common/errors/Common_exceptions.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Label_engine.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Opacities come from layer JSON of services: NaN is taken as opaque, and
// anything outside 0..1 clamped, before the engine multiplies by it.
double usable_opacity(double opacity)
{
    // NaN needs its own test: its comparisons are false, so clamp would not bring it into range.
    return std::isnan(opacity) ? 1.0 : std::clamp(opacity, 0.0, 1.0);
}

} // namespace

Labelable<2>::~Labelable()
{
    // The derived layer is already destroyed here, and a callback still running would call its
    // pure virtual methods; hence the layer's own earlier call.
    stop_label_tasks_();
}

void Labelable<2>::stop_label_tasks_()
{
    // Must not be called with m_label_mutex held: both callbacks take that lock, and waiting for
    // them would then deadlock.
    m_registration.cancel();
    m_refresh_timer.cancel();
}

void Labelable<2>::notify(std::int32_t reason)
{
    const std::lock_guard lock(m_label_mutex);
    switch (reason) {
    case bound:
        m_bound = true;
        if (m_enabled && !m_registered)
            m_registration.start(0, [this] { register_when_bound_(); });
        return;
    case unbound:
        m_bound = false;
        // Null is enough, as with m_bound false this can only unregister, which uses the stored
        // engine reference.
        update_registration_(nullptr);
        return;
    case data_changed:
        if (const auto engine = m_registered ? m_wp_label_engine.lock() : nullptr)
            engine->set_view(nullptr);
        return;
    default:
        // An unregistered layer needs no refresh, because registering makes fresh copies from the
        // current values.
        if (m_registered)
            m_refresh_timer.start(refresh_delay_milliseconds, [this] { refresh_label_classes_(); });
        return;
    }
}

void Labelable<2>::set_labels_enabled(bool enabled)
{
    bool bound_now = false;
    {
        const std::lock_guard lock(m_label_mutex);
        bound_now = m_bound;
    }
    const auto engine = enabled && bound_now ? label_engine() : nullptr;
    // The layer may have been unbound while the lock was released; update_registration_ reads
    // m_bound again and then does not register.
    const std::lock_guard lock(m_label_mutex);
    m_enabled = enabled;
    update_registration_(engine);
}

bool Labelable<2>::labels_enabled() const
{
    const std::lock_guard lock(m_label_mutex);
    return m_enabled;
}

bool Labelable<2>::label_source_active() const
{
    const std::lock_guard lock(m_label_mutex);
    return m_registered;
}

std::int32_t Labelable<2>::label_source_id() const
{
    const std::lock_guard lock(m_label_mutex);
    return m_source_id;
}

std::int32_t Labelable<2>::add_label_class(const std::shared_ptr<Labeling::Label_class_>& label_class)
{
    if (!label_class)
        throw Common::Invalid_argument_exception("Label class is null", Common::facility_map_rendering);
    const std::lock_guard lock(m_label_mutex);
    const std::int32_t id = label_class->id();
    // emplace leaves the map unchanged on a duplicate id, so the class added first stays in place
    // when this throws.
    if (!m_label_classes.emplace(id, label_class).second)
        throw Common::Invalid_argument_exception(
            "Label class with same id already added", Common::facility_map_rendering);
    if (const auto engine = m_registered ? m_wp_label_engine.lock() : nullptr)
        engine->add_label_class(make_engine_label_class_(*label_class), m_source_id);
    return id;
}

std::shared_ptr<Labeling::Label_class_> Labelable<2>::make_engine_label_class_(
    const Labeling::Label_class_& label_class)
{
    // The callers in this class hold m_label_mutex, which is not recursive. Overrides of the
    // virtual getters used below must therefore not call locking methods such as labels_enabled().
    auto copy = Labeling::clone_label_class(label_class);
    const auto [min_scale, max_scale] = label_scale_range();
    copy->set_scale_range(max_scale, min_scale);
    copy->set_labels_visible(label_class.labels_visible() && is_labelable());
    // Each factor is limited before the product: layer 0.5 and class 1.6 give 0.5, not 0.8.
    copy->set_opacity(usable_opacity(label_opacity()) * usable_opacity(label_class.opacity()));
    return copy;
}

void Labelable<2>::update_registration_(const std::shared_ptr<Labeling::Label_engine<2>>& engine)
{
    const bool wanted = m_enabled && m_bound;
    if (wanted && !m_registered && engine)
        register_label_classes_(engine);
    else if (!wanted && m_registered)
        unregister_label_classes_();
}

void Labelable<2>::register_label_classes_(const std::shared_ptr<Labeling::Label_engine<2>>& engine)
{
    m_wp_label_engine = engine;
    // The source comes first, since each class is added under the id it returns.
    m_source_id = attach_label_source(engine);
    m_registered = true;
    for (const auto& [id, label_class] : m_label_classes)
        engine->add_label_class(make_engine_label_class_(*label_class), m_source_id);
}

void Labelable<2>::unregister_label_classes_()
{
    const auto engine = m_wp_label_engine.lock();
    if (engine) {
        for (const auto& [id, label_class] : m_label_classes)
            engine->remove_label_class(id);
    }
    // Runs even when the engine has expired, with null, so the layer can still let go of its
    // source.
    detach_label_source(engine);
    m_wp_label_engine.reset();
    m_source_id = -1;
    m_registered = false;
}

void Labelable<2>::register_when_bound_()
{
    const auto engine = label_engine();
    const std::lock_guard lock(m_label_mutex);
    update_registration_(engine);
}

void Labelable<2>::refresh_label_classes_()
{
    const std::lock_guard lock(m_label_mutex);
    // The layer may have been unregistered during the delay, so the state is checked again here.
    const auto engine = m_registered ? m_wp_label_engine.lock() : nullptr;
    if (!engine)
        return;
    for (const auto& [id, label_class] : m_label_classes)
        engine->update_label_class(id, make_engine_label_class_(*label_class));
}

} // namespace Vexa_runtimecore::Map_renderer
