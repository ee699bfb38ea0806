#pragma once

namespace Render_cases {

// While one lives, the canvas layers that join a map's draw list are joined
// by the engine's own joiner and their canvas drawables noted, so that a
// case can wait until none has a pass running. Its end puts the engine's
// joiner back and forgets the drawables.
class Canvas_watch
{
public:
    // After the map renderer is initialised, before the layers join.
    Canvas_watch();
    ~Canvas_watch();
    Canvas_watch(const Canvas_watch&) = delete;
    Canvas_watch& operator=(const Canvas_watch&) = delete;

    // Whether a noted drawable that still lives has a pass running.
    static bool any_active();
};

} // namespace Render_cases
