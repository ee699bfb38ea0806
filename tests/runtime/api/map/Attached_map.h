#pragma once

// A public map attached to a test view, as the view item attaches it, whose
// engine map the test steps itself.

#include "map/Map.h"
#include "map/Map_impl.h"

#include "Test_view.h"

#include "map_renderer/map/Map.h"

namespace VexaRuntimeQt::test {

struct Attached_map
{
    Attached_map()
    {
        map.implementation()->attach_view(&view);
        engine().graphics_ready();
    }

    Vexa_runtimecore::Map_renderer::Map& engine() const { return *map.implementation()->engine_map(); }

    // One periodic step: the engine takes its view from the base layer.
    void step() const { engine().pulse(); }

    Test_view view;
    Map map;
};

} // namespace VexaRuntimeQt::test
