#pragma once

#include "map/Layer.h"

#include <QString>

namespace VexaRuntimeQt {

class Terrix_local_tiled_layer_impl;

// Tiles stored on the device: a tile package file or an exploded tile-cache
// folder (one holding "conf.cdi"), opened when the layer is initialised.
class TerrixLocalTiledLayer : public Layer
{
    Q_OBJECT

public:
    explicit TerrixLocalTiledLayer(QObject* parent = nullptr);

    // -1 without engine layer.
    virtual float brightness() const;
    // Each setter ignores values outside [-100, 100].
    virtual void setBrightness(const float& brightness);
    // 0 without engine layer, as the gamma.
    virtual float contrast() const;
    virtual void setContrast(const float& contrast);
    virtual float gamma() const;
    virtual void setGamma(const float& gamma);

    QString path() const;
    // Taken at any time; read by the next initialisation.
    void setPath(const QString& path);

private:
    Terrix_local_tiled_layer_impl* local_impl() const;
};

} // namespace VexaRuntimeQt
