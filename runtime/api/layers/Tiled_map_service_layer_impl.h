#pragma once

#include "layers/Tile_download_key.h"
#include "map/Layer_impl.h"
#include "map/TileInfo.h"
#include "network/Tile_request_message.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <atomic>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryDir;

namespace Vexa_runtimecore::Map_renderer {
class Service_tile_layer;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Tile_request_callback;

// A tiled layer over the engine's service tile layer. The engine asks for
// tiles from its threads through a bridge that only emits; the requests
// reach this object on its thread, and every tile is answered once, with
// its bytes or with "no tile", so that progress reaches 100 whenever all
// requested tiles are answered. By itself the application feeds it
// (requestTile, setTile with an http(s), file or qrc URL); the tiled map
// service and OpenStreetMap layers fetch through the dispatcher thread.
class Tiled_map_service_layer_impl : public Layer_impl
{
    Q_OBJECT

public:
    // The engine layer exists from here on.
    explicit Tiled_map_service_layer_impl(QObject* parent = nullptr);
    // Pool tasks that still run deliver nothing once closing is set; the
    // scratch tile store goes with the layer.
    ~Tiled_map_service_layer_impl() override;

    void apply_layer_properties(
        const bool& visible, const QVariantList& items, const QString& name, const double& opacity) override;
    void initialize_native_layer() override;

    // Only while uninitialised.
    virtual void set_service_url(const QString& url);
    virtual void request_tile(int level, int col, int row);
    virtual QString tile_key(int level, int col, int row) const;

    TileInfo tile_info() const;
    // Only while uninitialised or errored.
    void set_tile_info(const TileInfo& info);
    void set_tile_from_url(int level, int col, int row, const QUrl& url);

    // Hands the bytes to the engine on the thread pool (empty: no tile
    // there) and counts the tile done once.
    void set_tile_data(int level, int col, int row, const QByteArray& data);
    void count_tile_done();
    // A new file name in the layer's private scratch folder (made on first
    // use, 0700, removed with the layer).
    QString temp_tile_store_path();

    std::shared_ptr<Vexa_runtimecore::Map_renderer::Service_tile_layer> service_tile_layer() const;
    // Tiles requested and answered since the counters last returned to 0.
    double tiles_requested() const;
    double tiles_done() const;
    QString no_data_etag() const;
    bool hides_no_data_tiles() const;
    int pending_download_count() const;

signals:
    void no_data_tile_etag_ready();
    void request_tile_async(int level, int col, int row);
    void cancel_tile_async(int level, int col, int row);

public:
    // Asks the engine layer to drop its tiles and ask for them again; for
    // the public layer's clearTiles too.
    void refresh_tiles();

public slots:
    void on_request_tile(int level, int col, int row);
    void on_cancel_request(int level, int col, int row);
    void on_receive_tile_response(const Tile_request_message& message) override;
    void on_set_tile(int level, int col, int row, const QByteArray& data);

protected:
    void internal_init() override;
    void setup_native_layer() override;

    // Installs the tiling scheme in the engine layer; false when the engine
    // refuses it (or it is refused before, see tiling_scheme_checks.h).
    bool install_tiling_scheme(const std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference>& reference,
        double origin_x, double origin_y, const Envelope& extent, const std::vector<double>& scales,
        const std::vector<double>& resolutions, int dpi, int rows, int cols);
    // The level is one of the installed scheme's and the cell lies inside
    // its extent.
    bool tile_in_scheme(int level, int col, int row) const;
    // The service's tiling scheme, whatever the status.
    void adopt_tile_info(const TileInfo& info);
    // The scale range of the service, applied with the application's.
    void set_service_scale_range(double min_scale, double max_scale);
    // The URL of a tile answer as the log may show it: without its query.
    virtual QString loggable_url(const QString& url) const;
    // Sets closing and waits for the pool tasks. They call request_tile,
    // tile_key and loggable_url, which subclasses override: each subclass's
    // destructor ends them first, before its own members go.
    void end_background_work();
    // The tiles on their way, by key, with the number of engine requests
    // that wait for each. add_pending_tile: whether the key is new (then
    // the tile is to be fetched); take_pending_tile: the requests that
    // waited, 0 for a tile no longer on its way.
    bool add_pending_tile(const QString& key);
    int take_pending_tile(const QString& key);
    bool has_pending_tile(const QString& key) const;
    Tile_request_message no_data_tile_message() const;
    void set_no_data_etag(const QString& etag);
    void set_hide_no_data_tiles(bool hide);
    void on_download_finished(const Tile_download_key& key, QNetworkReply* reply);

    // set_tile_data counted once for each of the requests.
    void answer_tile(int level, int col, int row, const QByteArray& data, int requests);

private:
    void answer_no_tile_for_failure(int level, int col, int row, const QString& url);

    QMap<QString, int> m_pending_tiles;
    TileInfo m_tile_info;
    Tile_request_message m_no_data_tile_message;
    QString m_no_data_etag;
    bool m_hide_no_data_tiles = true;
    std::atomic<bool> m_closing { false };
    std::shared_ptr<Tile_request_callback> m_tile_request_bridge;
    QVariantList m_layer_items;
    std::vector<double> m_scales;
    std::vector<double> m_resolutions;
    // Of the installed scheme: origin, tile size in pixels, extent.
    double m_origin_x = 0;
    double m_origin_y = 0;
    int m_tile_width = 0;
    int m_tile_height = 0;
    double m_scheme_corners[4] = { 0, 0, 0, 0 };
    bool m_scheme_installed = false;
    double m_tiles_done = 0;
    double m_tiles_requested = 0;
    mutable QMutex m_tile_mutex;
    QHash<Tile_download_key, QNetworkReply*> m_pending_downloads;
    QNetworkAccessManager* m_network_access_manager = nullptr;
    std::unique_ptr<QTemporaryDir> m_store_folder;
    double m_service_min_scale;
    double m_service_max_scale;
};

} // namespace VexaRuntimeQt
