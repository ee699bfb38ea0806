#pragma once

#include <QtPlugin>

#include <memory>

class QObject;

namespace Vexa_runtimecore::HAL {
class Device;
} // namespace Vexa_runtimecore::HAL

namespace VexaRuntimeQt {

// What a map draws into: the view's size in logical pixels, its rendering
// device and its repaint request. A view that does not override an
// operation logs a warning for it.
class MapView
{
public:
    virtual ~MapView();

    virtual int getWidth();
    virtual int getHeight();
    virtual void draw_requested();
    // 1 when the view receives touch events itself.
    virtual int is_touch_enabled();
    virtual std::shared_ptr<Vexa_runtimecore::HAL::Device> device();
    virtual void make_context_current();
    virtual void ungrab_mouse();
    virtual QObject* getParent();
};

} // namespace VexaRuntimeQt

Q_DECLARE_INTERFACE(VexaRuntimeQt::MapView, "MapView")
