#pragma once

#include "map/Layer_impl.h"

#include <QString>

namespace VexaRuntimeQt {

// A tile package file or an exploded tile-cache folder on the device, read
// by the engine's cache tile layer; everything runs on the caller's thread
// inside initialize(). A failure at any step ends in status 0 with one
// layer_create_error.
class Terrix_local_tiled_layer_impl : public Layer_impl
{
    Q_OBJECT

public:
    // The engine layer exists from here on.
    explicit Terrix_local_tiled_layer_impl(QObject* parent = nullptr);

    QString path() const;
    // Read by the next initialisation.
    void set_path(const QString& path);

    // Made anew from the package's legend text on every call.
    LayerLegendInfoCollection legend_infos() const override;
    void initialize_native_layer() override;

protected:
    void internal_init() override;
    void setup_native_layer() override;

private:
    // Opens the path in the engine layer; why the engine refused it, empty
    // when it opened.
    QString open_cache();

    QString m_path;
};

} // namespace VexaRuntimeQt
