#include "layers/Tiled_map_service_layer_impl.h"

#include "core/guarded_call.h"
#include "core/url_helpers.h"
#include "geometry/Spatial_reference_impl.h"
#include "layers/Tile_request_callback.h"
#include "layers/tile_request_states.h"
#include "layers/tiling_scheme_checks.h"
#include "map/LayerType.h"
#include "map/Layer_spatial_reference_status_callback.h"
#include "network/Network_manager.h"
#include "network/network_logging.h"
#include "vocabulary/portal_http_texts.h"

#include "map_renderer/tiles/Service_tile_layer.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace VexaRuntimeQt {

namespace {

using namespace tile_requests;

namespace Engine = Vexa_runtimecore::Map_renderer;

// The longest a tile's bytes may be, read from a file or downloaded.
constexpr qint64 largest_tile_bytes = Network_manager::max_tile_size;

// The pauses between request passes while the map animates and while the
// user interacts, in seconds.
constexpr double request_pass_interval = 0.5;

void deliver(const std::shared_ptr<Engine::Service_tile_layer>& engine, int level, int col, int row,
    const QByteArray& data)
{
    if (!engine)
        return;
    // The engine could not take the tile: it stays missing.
    guarded(
        [&] {
            engine->set_tile(level, col, row, reinterpret_cast<const std::uint8_t*>(data.constData()), data.size());
        },
        report_nothing);
}

} // namespace

Tiled_map_service_layer_impl::Tiled_map_service_layer_impl(QObject* parent)
    : Layer_impl(parent)
    , m_service_min_scale(std::numeric_limits<double>::quiet_NaN())
    , m_service_max_scale(std::numeric_limits<double>::quiet_NaN())
{
    setup_native_layer();
}

Tiled_map_service_layer_impl::~Tiled_map_service_layer_impl()
{
    end_background_work();
    // The store's file (with its journal) goes before its folder.
    if (const auto engine = service_tile_layer()) {
        guarded([&] { engine->set_store_path(std::string()); }, report_nothing);
    }
}

std::shared_ptr<Engine::Service_tile_layer> Tiled_map_service_layer_impl::service_tile_layer() const
{
    return std::dynamic_pointer_cast<Engine::Service_tile_layer>(get_layer());
}

void Tiled_map_service_layer_impl::setup_native_layer()
{
    auto bridge = std::make_shared<Tile_request_callback>();
    connect(bridge.get(), &Tile_request_callback::process_request_tile, this,
        &Tiled_map_service_layer_impl::on_request_tile);
    connect(bridge.get(), &Tile_request_callback::process_cancel_request, this,
        &Tiled_map_service_layer_impl::on_cancel_request);
    std::shared_ptr<Engine::Service_tile_layer> engine;
    if (!guarded([&] { engine = Engine::Service_tile_layer::create(make_spatial_reference_status_callback(), bridge); },
            report_nothing))
        return;
    m_tile_request_bridge = std::move(bridge);
    // Where the service has no tile, the coarser tile above it stands in.
    engine->set_request_parent_on_missing_tile(true);
    set_layer(engine);
    Layer_impl::setup_native_layer();
}

void Tiled_map_service_layer_impl::internal_init()
{
    if (!get_layer())
        setup_native_layer();
    if (status() != LayerStatusUninitialized) {
        emit layer_create_error(QStringLiteral("Layer already initialized"));
        return;
    }
    set_status(LayerStatusInitialized);
    initialize_native_layer();
    emit layer_create_complete();
}

void Tiled_map_service_layer_impl::initialize_native_layer()
{
    const TileInfo info = m_tile_info;
    std::vector<double> scales;
    std::vector<double> resolutions;
    for (const LOD& level : info.lods()) {
        scales.push_back(level.scale());
        resolutions.push_back(level.resolution());
    }
    const SpatialReference reference = spatial_reference();
    std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference> engine_reference;
    if (reference.get_impl())
        engine_reference = reference.get_impl()->get_spatial_reference();
    const Point origin = info.origin();
    if (!is_usable_tiling_scheme(info)) {
        // The engine still learns the spatial reference, as it would from a
        // scheme it refuses itself.
        install_tiling_scheme(engine_reference, 0, 0, Envelope(), {}, {}, 0, 0, 0);
        return;
    }
    install_tiling_scheme(engine_reference, origin.x(), origin.y(), full_extent(), scales, resolutions, info.dpi(),
        info.rows(), info.cols());
}

bool Tiled_map_service_layer_impl::install_tiling_scheme(
    const std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference>& reference, double origin_x, double origin_y,
    const Envelope& extent, const std::vector<double>& scales, const std::vector<double>& resolutions, int dpi,
    int rows, int cols)
{
    const auto engine = service_tile_layer();
    if (!engine)
        return false;
    m_scales = scales;
    m_resolutions = resolutions;
    const double corners[4] = { std::min(extent.xMin(), extent.xMax()), std::min(extent.yMin(), extent.yMax()),
        std::max(extent.xMin(), extent.xMax()), std::max(extent.yMin(), extent.yMax()) };
    // Before the scheme: the engine draws nothing until it has one, so the
    // pauses are in place by its first pass.
    engine->refresh_timers().timer_a.interval = request_pass_interval;
    engine->refresh_timers().timer_b.interval = request_pass_interval;
    bool installed = false;
    if (!guarded(
            [&] {
                installed = engine->initialize(reference, origin_x, origin_y, corners,
                    m_scales.empty() ? nullptr : m_scales.data(),
                    m_resolutions.empty() ? nullptr : m_resolutions.data(), static_cast<std::int32_t>(m_scales.size()),
                    dpi, cols, rows);
            },
            report_nothing))
        installed = false;
    if (installed) {
        m_origin_x = origin_x;
        m_origin_y = origin_y;
        m_tile_width = cols;
        m_tile_height = rows;
        std::copy(std::begin(corners), std::end(corners), std::begin(m_scheme_corners));
    }
    m_scheme_installed = installed;
    apply_scale_range(m_service_min_scale, m_service_max_scale);
    guarded([&] { engine->set_store_path(temp_tile_store_path().toStdString()); }, report_nothing);
    return installed;
}

bool Tiled_map_service_layer_impl::tile_in_scheme(int level, int col, int row) const
{
    if (!m_scheme_installed || level < 0 || std::size_t(level) >= m_resolutions.size() || col < 0 || row < 0)
        return false;
    const double resolution = m_resolutions[std::size_t(level)];
    const double columns = std::ceil((m_scheme_corners[2] - m_origin_x) / (resolution * m_tile_width));
    const double rows = std::ceil((m_origin_y - m_scheme_corners[1]) / (resolution * m_tile_height));
    return col < columns && row < rows;
}

void Tiled_map_service_layer_impl::set_service_scale_range(double min_scale, double max_scale)
{
    m_service_min_scale = min_scale;
    m_service_max_scale = max_scale;
}

QString Tiled_map_service_layer_impl::temp_tile_store_path()
{
    if (!m_store_folder) {
        m_store_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tiles-XXXXXX"));
        m_store_folder->setAutoRemove(true);
    }
    if (!m_store_folder->isValid())
        return QString();
    return m_store_folder->filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".db"));
}

void Tiled_map_service_layer_impl::apply_layer_properties(
    const bool& visible, const QVariantList& items, const QString& name, const double& opacity)
{
    set_visible(visible);
    if (items != m_layer_items)
        m_layer_items = items;
    set_name(name);
    set_opacity(opacity);
}

void Tiled_map_service_layer_impl::set_service_url(const QString& url)
{
    if (status() == LayerStatusUninitialized)
        set_url(url);
}

void Tiled_map_service_layer_impl::request_tile(int level, int col, int row)
{
    emit request_tile_async(level, col, row);
}

QString Tiled_map_service_layer_impl::tile_key(int level, int col, int row) const
{
    return url() + QLatin1Char(',') + QString::number(level) + QLatin1Char('.') + QString::number(col)
        + QLatin1Char('.') + QString::number(row);
}

TileInfo Tiled_map_service_layer_impl::tile_info() const
{
    return m_tile_info;
}

void Tiled_map_service_layer_impl::set_tile_info(const TileInfo& info)
{
    const int current = status();
    if (current == LayerStatusUninitialized || current == LayerStatusErrored)
        m_tile_info = info;
}

void Tiled_map_service_layer_impl::adopt_tile_info(const TileInfo& info)
{
    m_tile_info = info;
}

double Tiled_map_service_layer_impl::tiles_requested() const
{
    QMutexLocker lock(&m_tile_mutex);
    return m_tiles_requested;
}

double Tiled_map_service_layer_impl::tiles_done() const
{
    QMutexLocker lock(&m_tile_mutex);
    return m_tiles_done;
}

QString Tiled_map_service_layer_impl::no_data_etag() const
{
    return m_no_data_etag;
}

bool Tiled_map_service_layer_impl::hides_no_data_tiles() const
{
    return m_hide_no_data_tiles;
}

int Tiled_map_service_layer_impl::pending_download_count() const
{
    QMutexLocker lock(&m_tile_mutex);
    return m_pending_downloads.size();
}

void Tiled_map_service_layer_impl::end_background_work()
{
    m_closing = true;
    background_work().wait_for_finished();
}

void Tiled_map_service_layer_impl::on_request_tile(int level, int col, int row)
{
    QMutexLocker lock(&m_tile_mutex);
    m_tiles_requested += 1;
    background_work().add_future(QtConcurrent::run(
        QThreadPool::globalInstance(), [this, level, col, row] { request_tile(level, col, row); }));
}

void Tiled_map_service_layer_impl::on_cancel_request(int level, int col, int row)
{
    QNetworkReply* reply = nullptr;
    {
        QMutexLocker lock(&m_tile_mutex);
        if (!m_pending_downloads.isEmpty())
            reply = m_pending_downloads.take(Tile_download_key { -1, level, row, col });
    }
    if (reply != nullptr) {
        reply->abort();
        reply->deleteLater();
    }
    emit cancel_tile_async(level, col, row);
}

void Tiled_map_service_layer_impl::set_tile_from_url(int level, int col, int row, const QUrl& url)
{
    if (url.isEmpty()) {
        set_tile_data(level, col, row, QByteArray());
        return;
    }
    if (is_web_url(url)) {
        if (m_network_access_manager == nullptr)
            m_network_access_manager = new QNetworkAccessManager(this);
        QNetworkRequest request(url);
        request.setRawHeader("User-Agent", runtime_user_agent().toUtf8());
        QNetworkReply* reply = m_network_access_manager->get(request);
        const Tile_download_key key { -1, level, row, col };
        {
            QMutexLocker lock(&m_tile_mutex);
            m_pending_downloads.insert(key, reply);
        }
        // A body larger than a tile can be is not taken in: the tile fails.
        connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
            if (received <= largest_tile_bytes && total <= largest_tile_bytes)
                return;
            reply->setProperty("too_large", true);
            reply->abort();
        });
        connect(reply, &QNetworkReply::finished, this, [this, key, reply] { on_download_finished(key, reply); });
        return;
    }
    QFile file(url_to_local_path(url, true));
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest_tile_bytes) {
        answer_no_tile_for_failure(level, col, row, url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
        return;
    }
    set_tile_data(level, col, row, file.readAll());
}

void Tiled_map_service_layer_impl::on_download_finished(const Tile_download_key& key, QNetworkReply* reply)
{
    const bool too_large = reply->property("too_large").toBool();
    const QNetworkReply::NetworkError error = too_large ? QNetworkReply::ContentNotFoundError : reply->error();
    bool found = false;
    {
        QMutexLocker lock(&m_tile_mutex);
        const auto entry = m_pending_downloads.find(key);
        if (error == QNetworkReply::NoError) {
            // The first of two downloads for one tile to finish answers it.
            found = entry != m_pending_downloads.end();
        } else {
            // A failed download answers only while it is the tile's own; a
            // cancelled one was taken out by the canceller.
            found = entry != m_pending_downloads.end() && entry.value() == reply;
        }
        if (found)
            m_pending_downloads.erase(entry);
    }
    if (found && error == QNetworkReply::NoError) {
        if (reply->isOpen() || reply->open(QIODevice::ReadOnly))
            set_tile_data(key.level, key.col, key.row, reply->readAll());
        else
            set_tile_data(key.level, key.col, key.row, QByteArray());
    } else if (found) {
        answer_no_tile_for_failure(
            key.level, key.col, key.row, reply->url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    }
    reply->deleteLater();
}

void Tiled_map_service_layer_impl::answer_no_tile_for_failure(int level, int col, int row, const QString& url)
{
    qCWarning(runtimeNetworkCategory).noquote() << "Tile" << level << col << row << "could not be read from" << url;
    set_tile_data(level, col, row, QByteArray());
}

void Tiled_map_service_layer_impl::set_tile_data(int level, int col, int row, const QByteArray& data)
{
    answer_tile(level, col, row, data, 1);
}

void Tiled_map_service_layer_impl::on_set_tile(int level, int col, int row, const QByteArray& data)
{
    set_tile_data(level, col, row, data);
}

void Tiled_map_service_layer_impl::answer_tile(int level, int col, int row, const QByteArray& data, int requests)
{
    // The engine layer is taken here, on the layer's thread: the pool task
    // holds its own reference while the layer may drop it.
    const auto engine = service_tile_layer();
    background_work().add_future(
        QtConcurrent::run(QThreadPool::globalInstance(), [this, engine, level, col, row, data, requests] {
            if (m_closing)
                return;
            deliver(engine, level, col, row, data);
            for (int request = 0; request < requests; ++request)
                count_tile_done();
        }));
}

void Tiled_map_service_layer_impl::count_tile_done()
{
    QMutexLocker lock(&m_tile_mutex);
    if (m_tiles_requested <= 0)
        return;
    m_tiles_done += 1;
    const int progress = int(m_tiles_done / m_tiles_requested * 100);
    if (m_tiles_done >= m_tiles_requested) {
        if (!m_closing)
            emit layer_progress(100);
        m_tiles_done = 0;
        m_tiles_requested = 0;
    } else if (!m_closing) {
        emit layer_progress(progress);
    }
}

void Tiled_map_service_layer_impl::on_receive_tile_response(const Tile_request_message& message)
{
    if (message.etag_request) {
        m_no_data_tile_message = message;
        emit no_data_tile_etag_ready();
        return;
    }
    if (message.state != state_answered && message.state != state_no_data)
        return;
    const QString key = tile_key(message.level, message.column, message.row);
    // Each engine request waiting for the tile is answered; a tile answered
    // already (cancelled meanwhile) is handed on again but not counted.
    const int requests = take_pending_tile(key);
    QByteArray bytes = message.data;
    if (bytes.isEmpty()) {
        if (requests > 0)
            qCWarning(runtimeNetworkCategory).noquote() << "Tile" << message.level << message.column << message.row
                                                        << "has no data from" << loggable_url(message.url);
    } else if (m_hide_no_data_tiles && !m_no_data_etag.isEmpty() && message.etag == m_no_data_etag) {
        bytes.clear();
    }
    answer_tile(message.level, message.column, message.row, bytes, requests);
}

QString Tiled_map_service_layer_impl::loggable_url(const QString& url) const
{
    return QUrl(url).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

int Tiled_map_service_layer_impl::take_pending_tile(const QString& key)
{
    QMutexLocker lock(&m_tile_mutex);
    return m_pending_tiles.take(key);
}

bool Tiled_map_service_layer_impl::has_pending_tile(const QString& key) const
{
    QMutexLocker lock(&m_tile_mutex);
    return m_pending_tiles.contains(key);
}

bool Tiled_map_service_layer_impl::add_pending_tile(const QString& key)
{
    QMutexLocker lock(&m_tile_mutex);
    int& requests = m_pending_tiles[key];
    return ++requests == 1;
}


Tile_request_message Tiled_map_service_layer_impl::no_data_tile_message() const
{
    return m_no_data_tile_message;
}

void Tiled_map_service_layer_impl::set_no_data_etag(const QString& etag)
{
    m_no_data_etag = etag;
}

void Tiled_map_service_layer_impl::set_hide_no_data_tiles(bool hide)
{
    m_hide_no_data_tiles = hide;
}

void Tiled_map_service_layer_impl::refresh_tiles()
{
    const auto engine = service_tile_layer();
    if (!engine)
        return;
    guarded(
        [&] {
            // Marks the layer for a reset, which drops its tiles and its store
            // and has it ask again on its next pass.
            engine->on_graphics_release();
        },
        report_nothing);
}

} // namespace VexaRuntimeQt
