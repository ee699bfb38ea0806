#pragma once

#include "geometry/base/Envelope_2D.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::HAL {
class Image_ARGB_32;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

// Told once when a layer's spatial-reference check against its map settles.
class Spatial_reference_status_callback
{
public:
    virtual ~Spatial_reference_status_callback() = default;
    virtual void spatial_reference_status_settled(std::int32_t status) = 0;
};

// What every layer shares: identity, name, its own display settings and the
// ones a containing group hands down, the spatial-reference check against
// the map, a thumbnail, a selection colour and a change flag. The virtual
// base of every layer.
class Layer
{
public:
    // Spatial-reference status.
    static constexpr std::int32_t status_not_requested = -2;
    static constexpr std::int32_t status_pending = -1;
    static constexpr std::int32_t status_incompatible = 0;
    static constexpr std::int32_t status_no_spatial_reference = 1;
    static constexpr std::int32_t status_supported_list = 2;
    static constexpr std::int32_t status_own = 3;

    Layer();
    // Keeps the id; the copy has a fresh mutex, no name, no thumbnail, no
    // supported list, callback or status, and is unchanged.
    Layer(const Layer& other);
    Layer& operator=(const Layer&) = delete;
    virtual ~Layer() = default;

    virtual void set_visible(bool visible);
    // Clamped to 0..1.
    virtual void set_opacity(float opacity);
    virtual void set_min_scale(double scale);
    virtual void set_max_scale(double scale);
    virtual bool is_spatial_reference_supported(const std::shared_ptr<Geometry::Spatial_reference>& map_reference);
    // The data extent; none here.
    virtual const Geometry::Envelope_2D* extent() const;
    virtual const std::string& name() const;
    virtual void set_name(std::string name);
    virtual std::shared_ptr<HAL::Image_ARGB_32> thumbnail() const;
    virtual void set_thumbnail(std::shared_ptr<HAL::Image_ARGB_32> thumbnail);
    virtual void set_dpi(float dpi);
    virtual void set_parent_visible(bool visible);
    virtual void set_parent_opacity(float opacity);
    virtual void set_parent_min_scale(double scale);
    virtual void set_parent_max_scale(double scale);
    // Back to no parent: visible, opaque, no scale limits; without hooks or
    // change flag, for a layer leaving its group.
    void reset_parent_settings();
    virtual void on_visibility_changed() { }
    virtual void on_opacity_changed() { }
    virtual void on_max_scale_changed() { }
    virtual void on_min_scale_changed() { }

    const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference() const { return m_sp_spatial_reference; }
    // Inside the effective scale range (0 is no limit at either end).
    bool is_visible_at_scale(double scale) const;
    // Starts a new check: status pending.
    void set_spatial_references(std::shared_ptr<Geometry::Spatial_reference> spatial_reference,
        const std::vector<std::shared_ptr<Geometry::Spatial_reference>>* supported = nullptr);

    bool initialized() const { return m_initialized; }
    // Empty until the layer knows it.
    const Geometry::Envelope_2D& full_extent() const { return m_full_extent; }
    std::int32_t id() const { return m_id; }
    std::int32_t layer_kind() const { return m_layer_kind; }
    std::int32_t spatial_reference_status() const;
    bool effective_visible() const { return m_parent_visible && m_visible; }
    float effective_opacity() const { return m_parent_opacity * m_opacity; }
    double effective_min_scale() const;
    double effective_max_scale() const;
    // The DPI cap limited to the display DPI; a cap of 0 or less as it is.
    float effective_dpi(float display_dpi) const;
    bool visible() const { return m_visible; }
    // The colour selected content of the layer is highlighted in, straight
    // red, green, blue, alpha; kept as the bytes of a 32-bit ARGB word (blue
    // first). Set it while the layer does not draw.
    void set_selection_color(const std::array<std::uint8_t, 4>& rgba)
    {
        m_selection_color = { rgba[2], rgba[1], rgba[0], rgba[3] };
    }
    float opacity() const { return m_opacity; }
    double min_scale() const { return m_min_scale; }
    double max_scale() const { return m_max_scale; }
    float dpi() const { return m_dpi; }
    // Clears the flag and answers whether it was set.
    bool take_changed() { return m_changed.exchange(false); }
    bool changed() const { return m_changed.load(); }

protected:
    void mark_changed() { m_changed.exchange(true); }

    bool m_initialized = false;
    mutable std::mutex m_mutex;
    std::shared_ptr<Geometry::Spatial_reference> m_sp_spatial_reference;
    std::vector<std::shared_ptr<Geometry::Spatial_reference>> m_supported_spatial_references;
    std::shared_ptr<Spatial_reference_status_callback> m_sp_spatial_reference_status_callback;
    std::int32_t m_spatial_reference_status = status_not_requested;
    Geometry::Envelope_2D m_full_extent;
    std::int32_t m_id;
    std::int32_t m_layer_kind = 0;
    std::string m_text;
    double m_parent_min_scale = 0;
    double m_parent_max_scale = 0;
    float m_parent_opacity = 1.0f;
    bool m_parent_visible = true;
    double m_min_scale = 0;
    double m_max_scale = 0;
    float m_opacity = 1.0f;
    bool m_visible = true;
    float m_dpi = 0;
    std::string m_name;
    std::array<std::uint8_t, 4> m_selection_color { 0, 255, 255, 255 };
    bool m_time_aware = false;
    std::shared_ptr<HAL::Image_ARGB_32> m_sp_thumbnail;
    std::atomic<bool> m_changed { false };

private:
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference_copy() const;
    // Each scale setter: the effective value before and after the store.
    void change_scale(double& field, double value, double (Layer::*effective)() const, void (Layer::*hook)());
};

} // namespace Vexa_runtimecore::Map_renderer
