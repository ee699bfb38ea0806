#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::HAL {
class Device;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;
class Map;

// How the map drives the drawing of a layer each frame: prepare for the
// view on the step thread, draw on the render thread.
class Drawable
{
public:
    // What a drawable prepared for one view; drawables derive their own.
    class Render_properties
    {
    public:
        virtual ~Render_properties() = default;
    };

    virtual bool is_visible() { return false; }
    virtual bool accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>& map_reference) = 0;
    // Answers whether the layer changed.
    virtual bool prepare(std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display_properties)
        = 0;
    virtual void draw(const std::shared_ptr<HAL::Device>& device,
        const std::shared_ptr<Render_properties>& render_properties,
        const std::shared_ptr<Display_properties>& display_properties)
        = 0;
    virtual void release_graphics_hardware_resources() = 0;
    virtual bool init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device) = 0;
    virtual bool begin_use() = 0;
    virtual void end_use() = 0;
    virtual void attach(const std::shared_ptr<Map>& map);
    virtual void detach();
    virtual bool is_busy() { return false; }

    // The last draw left a transition running that needs another frame.
    bool redraw_requested = false;

protected:
    // The map holds drawables through their layers' references.
    ~Drawable() = default;
};

// Pins a drawable for one call and unpins it however the call ends.
class Drawable_use
{
public:
    explicit Drawable_use(Drawable& drawable)
        : m_drawable(drawable)
    {
        m_drawable.begin_use();
    }
    ~Drawable_use() { m_drawable.end_use(); }
    Drawable_use(const Drawable_use&) = delete;
    Drawable_use& operator=(const Drawable_use&) = delete;

private:
    Drawable& m_drawable;
};

} // namespace Vexa_runtimecore::Map_renderer
