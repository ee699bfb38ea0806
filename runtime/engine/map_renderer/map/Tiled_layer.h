#pragma once

namespace Vexa_runtimecore::Map_renderer {

// What the map asks of a tiled base layer: its finest level's resolution
// (map units per pixel), NaN while it has no levels. The map zooms in no
// further than half of it.
class Tiled_layer
{
public:
    virtual double finest_level_resolution() const = 0;

protected:
    ~Tiled_layer() = default;
};

} // namespace Vexa_runtimecore::Map_renderer
