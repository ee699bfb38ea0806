#pragma once

#include "map_renderer/map/Layer.h"

#include <QObject>

#include <cstdint>

namespace VexaRuntimeQt {

// The engine layer's report of its spatial-reference check as a Qt signal.
// The engine calls it from its own threads: it only emits, and the layer's
// automatic connection delivers on the layer's thread.
class Layer_spatial_reference_status_callback
    : public QObject,
      public Vexa_runtimecore::Map_renderer::Spatial_reference_status_callback
{
    Q_OBJECT

public:
    Layer_spatial_reference_status_callback();
    ~Layer_spatial_reference_status_callback() override;

    void spatial_reference_status_settled(std::int32_t status) override;

signals:
    void spatial_reference_status(int status);
};

} // namespace VexaRuntimeQt
