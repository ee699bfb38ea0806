#pragma once

#include "features/LayerSource.h"

namespace VexaRuntimeQt {

class Layer_map_source_impl;

// A layer of the map service itself.
class LayerMapSource : public LayerSource
{
    Q_OBJECT

public:
    // Map layer id -1.
    explicit LayerMapSource(QObject* parent = nullptr);
    LayerMapSource(int mapLayerId, QObject* parent);
    // Adopts the implementation.
    LayerMapSource(Layer_map_source_impl* impl, QObject* parent);
    ~LayerMapSource() override;

    int mapLayerId() const;
    void setMapLayerId(int mapLayerId);
    QString gdbVersion() const;
    void setGdbVersion(const QString& version);

private:
    Layer_map_source_impl* map_impl() const;
};

} // namespace VexaRuntimeQt
