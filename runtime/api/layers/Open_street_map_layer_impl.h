#pragma once

#include "layers/Tiled_map_service_layer_impl.h"

#include <QStringList>

#include <atomic>
#include <cstdint>

namespace VexaRuntimeQt {

// Tiles of OpenStreetMap-style tile servers ("<server>/<zoom>/<x>/<y>.png")
// in the web mercator scheme of 256-pixel tiles: no service description,
// initialised at once, each tile fetched through the dispatcher thread from
// the next server in turn. Engine level i is zoom minimum + i.
class Open_street_map_layer_impl : public Tiled_map_service_layer_impl
{
    Q_OBJECT

public:
    // The default servers, zoom 0 to 18 and the OpenStreetMap attribution.
    Open_street_map_layer_impl();
    Open_street_map_layer_impl(
        const QStringList& tile_server_urls, int min_zoom_level, int max_zoom_level, const QString& attribution_text);
    ~Open_street_map_layer_impl() override;

    SpatialReference spatial_reference() const override;
    // Always empty.
    LayerLegendInfoCollection legend_infos() const override;
    void initialize_native_layer() override;
    // The URL is not used.
    void set_service_url(const QString& url) override;
    // The tile's path below a server: "/<zoom>/<col>/<row>.png".
    QString tile_key(int level, int col, int row) const override;

    QStringList tile_server_urls() const;
    int min_zoom_level() const;
    int max_zoom_level() const;
    QString attribution_text() const;
    // Ignored while initialising or initialised.
    void set_tile_server_info(
        const QStringList& tile_server_urls, int min_zoom_level, int max_zoom_level, const QString& attribution_text);
    // Every "{KEY}" of every server URL, for good.
    void set_key(const QString& key);
    void refresh();

    static QStringList default_tile_server_urls();

public slots:
    void on_request_tile_async(int level, int col, int row);
    void on_cancel_tile_async(int level, int col, int row);

protected:
    // Server URLs may hold a key: the log shows the path only.
    QString loggable_url(const QString& url) const override;

private:
    void clamp_zoom_levels();
    // Empty when there is no server.
    QString next_tile_server_url();

    QStringList m_tile_server_urls;
    int m_min_zoom_level;
    int m_max_zoom_level;
    QString m_attribution_text;
    QStringList m_keys;
    SpatialReference m_spatial_reference;
    std::atomic<std::uint16_t> m_next_server { 0 };
};

} // namespace VexaRuntimeQt
