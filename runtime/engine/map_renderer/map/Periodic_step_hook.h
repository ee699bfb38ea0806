#pragma once

#include <memory>

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;

// A layer with work of its own at each of the map's periodic steps, such as
// hit tests waiting for the view: told the view of the frame the step
// prepares, before the layers prepare. Layers of the packages above the map
// implement it; the map knows no more of them.
class Periodic_step_hook
{
public:
    virtual void on_periodic_step(const std::shared_ptr<Display_properties>& display) = 0;

protected:
    ~Periodic_step_hook() = default;
};

} // namespace Vexa_runtimecore::Map_renderer
