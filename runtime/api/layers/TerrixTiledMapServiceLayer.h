#pragma once

#include "layers/TiledMapServiceLayer.h"

namespace VexaRuntimeQt {

// The cached tiles of a map service whose URL is set with setUrl before
// initialisation; its blank tiles are left out while the map hides no-data
// tiles.
class TerrixTiledMapServiceLayer : public TiledMapServiceLayer
{
    Q_OBJECT

public:
    explicit TerrixTiledMapServiceLayer(QObject* parent = nullptr);
};

} // namespace VexaRuntimeQt
