#pragma once

#include "map_renderer/map/Map.h"

#include <QObject>

Q_DECLARE_INTERFACE(Vexa_runtimecore::Map_renderer::Map::Spatial_reference_initialized_callback,
    "Vexa_runtimecore::Map_renderer::Map::Spatial_reference_initialized_callback")

namespace VexaRuntimeQt {

// The engine map's report that it has its spatial reference, as a Qt signal
// (the engine's call is the signal).
class Callback_spatial_reference_initialized
    : public QObject,
      public Vexa_runtimecore::Map_renderer::Map::Spatial_reference_initialized_callback
{
    Q_OBJECT
    Q_INTERFACES(Vexa_runtimecore::Map_renderer::Map::Spatial_reference_initialized_callback)

public:
    Callback_spatial_reference_initialized();
    ~Callback_spatial_reference_initialized() override;

signals:
    void spatial_reference_initialized() override;
};

} // namespace VexaRuntimeQt
