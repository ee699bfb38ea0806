/*
 * Holds the state layers have in common and decides when a change to it is worth announcing. A
 * containing group writes the m_parent_ fields, the layer's own setters the plain ones, and the
 * effective_ methods combine the two. Visibility, opacity and scale setters store the new value
 * first, then call their hook and mark_changed if the combined result can differ. The
 * spatial-reference check is lazy: set_spatial_references leaves it pending and the next
 * is_spatial_reference_supported settles it, with m_mutex guarding that state.
 */
#include "map_renderer/map/Layer.h"

#include "map_renderer/display/spatial_reference_matching.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Layer ids: the first layer of the process is 0.
std::atomic<std::int32_t> next_layer_id { 0 };

// The larger (min) or smaller (max) of two limits when both are set, the one
// that is set when only one is, else the own value.
double combined_limit(double own, double parent, bool larger)
{
    if (own > 0 && parent > 0)
        return larger ? std::max(own, parent) : std::min(own, parent);
    if (parent > 0)
        return parent;
    return own;
}

float clamped_opacity(float opacity)
{
    return opacity > 1.0f ? 1.0f : (opacity < 0.0f ? 0.0f : opacity);
}

} // namespace

Layer::Layer()
    : m_id(next_layer_id.fetch_add(1))
{ }

// The supported list, callback and status are left out here; Layer_2D's copy constructor brings
// them over under the source's mutex.
Layer::Layer(const Layer& other)
    : m_initialized(other.m_initialized)
    , m_sp_spatial_reference(other.spatial_reference_copy())
    , m_full_extent(other.m_full_extent)
    , m_id(other.m_id)
    , m_layer_kind(other.m_layer_kind)
    , m_text(other.m_text)
    , m_parent_min_scale(other.m_parent_min_scale)
    , m_parent_max_scale(other.m_parent_max_scale)
    , m_parent_opacity(other.m_parent_opacity)
    , m_parent_visible(other.m_parent_visible)
    , m_min_scale(other.m_min_scale)
    , m_max_scale(other.m_max_scale)
    , m_opacity(other.m_opacity)
    , m_visible(other.m_visible)
    , m_dpi(other.m_dpi)
    , m_selection_color(other.m_selection_color)
{ }

std::shared_ptr<Geometry::Spatial_reference> Layer::spatial_reference_copy() const
{
    std::lock_guard lock(m_mutex);
    return m_sp_spatial_reference;
}

double Layer::effective_min_scale() const
{
    return combined_limit(m_min_scale, m_parent_min_scale, true);
}

double Layer::effective_max_scale() const
{
    return combined_limit(m_max_scale, m_parent_max_scale, false);
}

float Layer::effective_dpi(float display_dpi) const
{
    // With a display at 96, a cap of 300 gives 96, a cap of 72 stays 72 and a cap of 0 stays 0.
    return m_dpi > 0 && m_dpi > display_dpi ? display_dpi : m_dpi;
}

void Layer::set_visible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Under a hidden parent the layer is hidden either way, so the value is stored silently and
    // takes effect once the parent shows again.
    if (m_parent_visible) {
        on_visibility_changed();
        mark_changed();
    }
}

void Layer::set_parent_visible(bool visible)
{
    if (visible == m_parent_visible)
        return;
    m_parent_visible = visible;
    if (m_visible) {
        on_visibility_changed();
        mark_changed();
    }
}

void Layer::set_opacity(float opacity)
{
    opacity = clamped_opacity(opacity);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    // A parent opacity of 0 makes the product 0 whatever the own value is, so going from 1 to 0.5
    // beneath it changes nothing on screen.
    if (m_parent_opacity != 0.0f) {
        on_opacity_changed();
        mark_changed();
    }
}

void Layer::set_parent_opacity(float opacity)
{
    opacity = clamped_opacity(opacity);
    if (opacity == m_parent_opacity)
        return;
    m_parent_opacity = opacity;
    if (m_opacity != 0.0f) {
        on_opacity_changed();
        mark_changed();
    }
}

void Layer::reset_parent_settings()
{
    m_parent_min_scale = 0;
    m_parent_max_scale = 0;
    m_parent_opacity = 1.0f;
    m_parent_visible = true;
}

void Layer::change_scale(double& field, double value, double (Layer::*effective)() const, void (Layer::*hook)())
{
    if (value == field)
        return;
    // Own and parent limits share this path, and a store that leaves the effective value alone
    // stays silent: with a parent max of 1000, an own max going from 5000 to 4000 gives 1000 both
    // times. The hook is called through a member pointer and still reaches a derived class's
    // override.
    const double before = (this->*effective)();
    field = value;
    if ((this->*effective)() != before) {
        (this->*hook)();
        mark_changed();
    }
}

void Layer::set_min_scale(double scale)
{
    change_scale(m_min_scale, scale, &Layer::effective_min_scale, &Layer::on_min_scale_changed);
}

void Layer::set_parent_min_scale(double scale)
{
    change_scale(m_parent_min_scale, scale, &Layer::effective_min_scale, &Layer::on_min_scale_changed);
}

void Layer::set_max_scale(double scale)
{
    change_scale(m_max_scale, scale, &Layer::effective_max_scale, &Layer::on_max_scale_changed);
}

void Layer::set_parent_max_scale(double scale)
{
    change_scale(m_parent_max_scale, scale, &Layer::effective_max_scale, &Layer::on_max_scale_changed);
}

bool Layer::is_visible_at_scale(double scale) const
{
    const double max = effective_max_scale();
    const double min = effective_min_scale();
    // The min limit is the upper bound of the number and max the lower one. With min 50000 and max
    // 1000 a scale of 20000 is visible, while 60000 and 500 are not.
    return (max <= 0 || scale >= max) && (min <= 0 || scale <= min);
}

void Layer::set_spatial_references(std::shared_ptr<Geometry::Spatial_reference> spatial_reference,
    const std::vector<std::shared_ptr<Geometry::Spatial_reference>>* supported)
{
    std::lock_guard lock(m_mutex);
    m_spatial_reference_status = status_pending;
    m_sp_spatial_reference = std::move(spatial_reference);
    if (supported)
        m_supported_spatial_references = *supported;
    else
        m_supported_spatial_references.clear();
}

std::int32_t Layer::spatial_reference_status() const
{
    std::lock_guard lock(m_mutex);
    return m_spatial_reference_status;
}

bool Layer::is_spatial_reference_supported(const std::shared_ptr<Geometry::Spatial_reference>& map_reference)
{
    std::lock_guard lock(m_mutex);
    // The map's reference is looked at only while pending; later calls repeat the settled answer.
    // Layer_2D::unbind puts a settled status back to pending so that the next map is checked
    // afresh.
    if (m_spatial_reference_status == status_pending) {
        if (!m_sp_spatial_reference)
            m_spatial_reference_status = status_no_spatial_reference;
        else if (spatial_references_match(m_sp_spatial_reference, map_reference))
            m_spatial_reference_status = status_own;
        else if (m_supported_spatial_references.size() == 1
            && m_supported_spatial_references.front() == m_sp_spatial_reference)
            m_spatial_reference_status = status_supported_list;
        else {
            // Stands unless an entry matches: a layer in A that supports B and C, on a map in C,
            // ends as status_supported_list.
            m_spatial_reference_status = status_incompatible;
            for (const auto& supported : m_supported_spatial_references)
                if (spatial_references_match(supported, map_reference))
                    m_spatial_reference_status = status_supported_list;
        }
        if (m_sp_spatial_reference_status_callback && m_spatial_reference_status >= 0) {
            // Moved out of the member so that it is told once. m_mutex is held during the call, so
            // the callback must not call spatial_reference_status or set_spatial_references on
            // this layer, which lock it again.
            const auto callback = std::move(m_sp_spatial_reference_status_callback);
            m_sp_spatial_reference_status_callback.reset();
            callback->spatial_reference_status_settled(m_spatial_reference_status);
        }
        mark_changed();
    }
    return m_spatial_reference_status != status_not_requested && m_spatial_reference_status != status_incompatible;
}

const Geometry::Envelope_2D* Layer::extent() const
{
    return nullptr;
}

const std::string& Layer::name() const
{
    return m_name;
}

void Layer::set_name(std::string name)
{
    m_name = std::move(name);
}

std::shared_ptr<HAL::Image_ARGB_32> Layer::thumbnail() const
{
    return m_sp_thumbnail;
}

void Layer::set_thumbnail(std::shared_ptr<HAL::Image_ARGB_32> thumbnail)
{
    m_sp_thumbnail = std::move(thumbnail);
}

void Layer::set_dpi(float dpi)
{
    // Raises neither a hook nor the change flag, unlike the opacity and scale setters.
    m_dpi = dpi;
}

} // namespace Vexa_runtimecore::Map_renderer
