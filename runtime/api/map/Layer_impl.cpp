#include "map/Layer_impl.h"

#include "core/ServiceError.h"
#include "core/json_to_variant.h"
#include "core/load_failure_log.h"
#include "core/variant_to_json.h"
#include "map/LayerType.h"
#include "map/Layer_legend_info_collection_impl.h"
#include "map/Layer_spatial_reference_status_callback.h"
#include "map/Map.h"
#include "map/runtime_start_up.h"
#include "network/Dispatcher_thread.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "network/network_meta_types.h"
#include "symbology/engine_picture.h"
#include "vocabulary/process_defaults.h"
#include "vocabulary/process_locks.h"

#include "hal/image/Image_ARGB_32.h"
#include "map_renderer/map/Layer.h"
#include "map_renderer/tiles/Cache_tile_layer.h"
#include "map_renderer/tiles/Service_tile_layer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrlQuery>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace VexaRuntimeQt {

namespace {

namespace Engine = Vexa_runtimecore::Map_renderer;

int layer_type_of_kind(std::int32_t kind)
{
    switch (kind) {
    case 0:
    case 3:
        return LayerTypeGraphics;
    case Engine::Cache_tile_layer::layer_kind_code:
        return LayerTypeTerrixLocalTiled;
    case Engine::Service_tile_layer::layer_kind_code:
        return LayerTypeTerrixTiledMapService;
    default:
        return LayerTypeNoType;
    }
}

bool has_area(const Vexa_runtimecore::Geometry::Envelope_2D& extent)
{
    return extent.xmax > extent.xmin && extent.ymax > extent.ymin;
}

} // namespace

void add_query_item(QUrl& url, const QString& key, const QString& value)
{
    QUrlQuery query(url);
    query.addQueryItem(key, value);
    url.setQuery(query);
}

Layer_impl::Layer_impl(QObject* parent)
    : Object_impl(parent)
    , m_credentials(new UserCredentials(this))
    , m_status(LayerStatusUninitialized)
    , m_layer_id(next_layer_id())
    , m_min_scale(std::numeric_limits<double>::quiet_NaN())
    , m_max_scale(std::numeric_limits<double>::quiet_NaN())
    , m_legend(std::make_shared<Layer_legend_info_collection_impl>())
{
    // A layer may be made before any map: the engine's set-up comes first.
    runtime_start_up();
    // Every subclass reports its failure through this one signal; a layer
    // that loaded reports there what it draws without (a label class).
    connect(this, &Layer_impl::layer_create_error, this, [this](const QString& message) {
        const QString layer = name();
        const QString what
            = layer.isEmpty() ? QStringLiteral("A layer") : QStringLiteral("The layer \"%1\"").arg(layer);
        if (is_initialized())
            qWarning().noquote() << what << "loaded with an error:" << message;
        else
            log_load_failure(what, message);
    });
}

Layer_impl::~Layer_impl()
{
    // The dispatcher's destructor ends its event loop and waits for the
    // thread, so it never goes while the thread still runs.
    delete m_dispatcher;
    m_background_work.wait_for_finished();
}

Map* Layer_impl::map() const
{
    return m_map.data();
}

void Layer_impl::set_map(Map* map)
{
    m_map = map;
}

const std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer>& Layer_impl::get_layer() const
{
    return m_layer;
}

void Layer_impl::set_layer(std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer> layer)
{
    m_layer = std::move(layer);
}

int Layer_impl::status() const
{
    QMutexLocker lock(&layer_status_lock());
    return m_status;
}

void Layer_impl::set_status(int status)
{
    QMutexLocker lock(&layer_status_lock());
    m_status = status;
}

bool Layer_impl::is_initialized() const
{
    return status() == LayerStatusInitialized;
}

int Layer_impl::layer_id() const
{
    return m_layer_id;
}

QString Layer_impl::name() const
{
    return m_layer ? QString::fromStdString(m_layer->name()) : QString();
}

void Layer_impl::set_name(const QString& name)
{
    if (m_layer)
        m_layer->set_name(name.toStdString());
}

QList<double> Layer_impl::resolutions() const
{
    return m_resolutions;
}

void Layer_impl::detach_from_map()
{
    m_map = nullptr;
    m_layer.reset();
    m_initial_extent = Vexa_runtimecore::Geometry::Envelope_2D();
    set_status(LayerStatusUninitialized);
}

QString Layer_impl::url() const
{
    return m_url;
}

void Layer_impl::set_url(const QString& url)
{
    m_url = url;
}

QString Layer_impl::description() const
{
    return m_description;
}

void Layer_impl::set_description(const QString& description)
{
    m_description = description;
}

QString Layer_impl::copyright_text() const
{
    return m_copyright_text;
}

void Layer_impl::set_copyright_text(const QString& text)
{
    m_copyright_text = text;
}

QString Layer_impl::service_description() const
{
    return m_service_description;
}

void Layer_impl::set_service_description(const QString& description)
{
    m_service_description = description;
}

MapServiceInfo Layer_impl::map_service_info() const
{
    return m_map_service_info;
}

double Layer_impl::opacity() const
{
    return m_layer ? double(m_layer->opacity()) : m_pending_opacity;
}

void Layer_impl::set_opacity(double opacity)
{
    if (m_layer)
        m_layer->set_opacity(float(opacity));
    else
        m_pending_opacity = opacity;
}

bool Layer_impl::is_visible() const
{
    if (m_layer)
        return m_layer->visible();
    return m_pending_visible.isNull() || m_pending_visible.toBool();
}

void Layer_impl::set_visible(bool visible)
{
    if (!m_layer) {
        m_pending_visible = visible;
        return;
    }
    m_layer->set_visible(visible);
    // Labels are drawn apart from the features: switching them off and on
    // again makes them follow the layer's new visibility.
    if (layer_type() == LayerTypeFeature && labels_enabled()) {
        set_labels_enabled(false);
        set_labels_enabled(true);
    }
}

Envelope Layer_impl::full_extent() const
{
    if (!m_full_extent.isEmpty())
        return m_full_extent;
    if (m_layer && has_area(m_layer->full_extent())) {
        const auto& extent = m_layer->full_extent();
        return Envelope(extent.xmin, extent.ymin, extent.xmax, extent.ymax, current_spatial_reference());
    }
    return Envelope();
}

void Layer_impl::set_full_extent(const Envelope& extent)
{
    m_full_extent = extent;
}

Envelope Layer_impl::initial_extent() const
{
    if (!m_layer)
        return Envelope();
    Vexa_runtimecore::Geometry::Envelope_2D extent = m_initial_extent;
    if (!has_area(extent)) {
        if (auto cache = std::dynamic_pointer_cast<Engine::Cache_tile_layer>(m_layer))
            extent = cache->initial_extent();
    }
    if (!has_area(extent))
        extent = m_layer->full_extent();
    if (!has_area(extent))
        return Envelope();
    return Envelope(extent.xmin, extent.ymin, extent.xmax, extent.ymax, current_spatial_reference());
}

void Layer_impl::set_initial_extent(const Envelope& extent)
{
    if (!m_layer)
        return;
    m_initial_extent = Vexa_runtimecore::Geometry::Envelope_2D(std::min(extent.xMin(), extent.xMax()),
        std::min(extent.yMin(), extent.yMax()), std::max(extent.xMin(), extent.xMax()),
        std::max(extent.yMin(), extent.yMax()));
}

SpatialReference Layer_impl::current_spatial_reference() const
{
    if (m_map && m_map->isMapReady())
        return m_map->spatialReference();
    if (m_layer && m_layer->spatial_reference())
        return spatial_reference_from_engine(m_layer->spatial_reference());
    return SpatialReference();
}

void Layer_impl::set_default_spatial_reference(const SpatialReference& spatial_reference)
{
    m_default_spatial_reference = spatial_reference;
}

UserCredentials* Layer_impl::credentials() const
{
    return m_credentials;
}

void Layer_impl::set_credentials(UserCredentials* credentials)
{
    m_credentials = credentials;
}

bool Layer_impl::map_hides_no_data_tiles() const
{
    return m_map && m_map->isHidingNoDataTiles();
}

void Layer_impl::initialize()
{
    internal_init();
}

void Layer_impl::internal_init()
{
    qWarning() << "Layer_impl::internal_init called";
}

void Layer_impl::initialize_native_layer()
{
    qWarning() << "Layer_impl::initialize_native_layer called";
}

void Layer_impl::setup_native_layer()
{
    if (!m_pending_visible.isNull())
        set_visible(m_pending_visible.toBool());
    if (m_pending_opacity != 1.0)
        set_opacity(m_pending_opacity);
    if (!m_layer)
        return;
    int dpi = 96;
    double ratio = 1.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        ratio = screen->devicePixelRatio();
        dpi = int(ratio * screen->logicalDotsPerInch());
    }
    m_layer->set_dpi(float(1.0 / ratio) * float(dpi));
}

int Layer_impl::layer_type() const
{
    if (m_layer_type == LayerTypeNoType && m_layer)
        m_layer_type = layer_type_of_kind(m_layer->layer_kind());
    return m_layer_type;
}

SpatialReference Layer_impl::spatial_reference() const
{
    return m_default_spatial_reference;
}

double Layer_impl::max_scale() const
{
    if (m_layer && status() == LayerStatusInitialized)
        return m_layer->max_scale();
    return std::isnan(m_max_scale) ? 0.0 : m_max_scale;
}

void Layer_impl::set_max_scale(const double& scale)
{
    if (m_layer && status() == LayerStatusInitialized)
        m_layer->set_max_scale(scale);
    m_max_scale = scale;
}

double Layer_impl::min_scale() const
{
    if (m_layer && status() == LayerStatusInitialized)
        return m_layer->min_scale();
    return std::isnan(m_min_scale) ? 0.0 : m_min_scale;
}

void Layer_impl::set_min_scale(const double& scale)
{
    if (m_layer && status() == LayerStatusInitialized)
        m_layer->set_min_scale(scale);
    m_min_scale = scale;
}

double Layer_impl::map_resolution() const
{
    return m_map ? m_map->resolution() : 0.0;
}

LayerLegendInfoCollection Layer_impl::legend_infos() const
{
    return LayerLegendInfoCollection(*m_legend);
}

QImage Layer_impl::image() const
{
    if (!m_layer)
        return QImage();
    const auto picture = m_layer->thumbnail();
    return image_from_engine_picture(picture.get());
}

void Layer_impl::set_image(const QImage& image)
{
    if (!m_layer)
        return;
    QImage copy = image;
    const QScreen* screen = QGuiApplication::primaryScreen();
    copy.setDevicePixelRatio(screen != nullptr ? screen->devicePixelRatio() : 1.0);
    m_layer->set_thumbnail(engine_picture(copy));
}

void Layer_impl::set_time_extent(TimeExtent*) { }

void Layer_impl::remove_all() { }

void Layer_impl::apply_layer_properties(const bool&, const QVariantList&, const QString&, const double&) { }

LayerLegendInfoCollection Layer_impl::fetch_legend(
    const QString& service_url, const QStringList& dynamic_layers, bool refetch)
{
    if (m_legend->infos.isEmpty() || refetch) {
        QUrl url(service_url + QStringLiteral("/legend"));
        if (refetch) {
            QVariantList texts;
            for (const QString& text : dynamic_layers)
                texts.append(text);
            add_query_item(url, QStringLiteral("dynamicLayers"), variant_list_to_json(texts));
        }
        // The fetch waits in a local event loop, where a deferred deletion of
        // this layer may run: afterwards only the guard is touched until it
        // shows the layer is still there.
        const QPointer<Layer_impl> guard(this);
        const Connect_message message(m_layer_id, url, m_credentials, 1, QByteArray(), QString());
        auto* manager = new Network_manager;
        manager->initialize();
        const QByteArray reply = manager->execute_connect_message(message);
        manager->deleteLater();
        if (guard.isNull())
            return LayerLegendInfoCollection();
        if (!reply.isNull())
            m_legend->read(QString::fromUtf8(reply), service_url);
    }
    // The cache itself: a layer's legend_infos may be the query's caller.
    return Layer_impl::legend_infos();
}

void Layer_impl::on_spatial_reference_status(int) { }

std::shared_ptr<Layer_spatial_reference_status_callback> Layer_impl::make_spatial_reference_status_callback()
{
    auto callback = std::make_shared<Layer_spatial_reference_status_callback>();
    connect(callback.get(), &Layer_spatial_reference_status_callback::spatial_reference_status, this,
        &Layer_impl::on_spatial_reference_status);
    return callback;
}

void Layer_impl::on_receive_connect_response(const Connect_message&)
{
    qWarning() << "Layer_impl::on_receive_connect_response called";
}

void Layer_impl::on_receive_tile_response(const Tile_request_message&)
{
    qWarning() << "WARNING: Layer_impl::on_receive_tile_response called";
}

bool Layer_impl::labels_enabled() const
{
    return false;
}

void Layer_impl::set_labels_enabled(bool) { }

void Layer_impl::set_layer_type(int type)
{
    m_layer_type = type;
}

void Layer_impl::set_resolutions(const QList<double>& resolutions)
{
    m_resolutions = resolutions;
}

void Layer_impl::apply_scale_range(const double& service_min, const double& service_max)
{
    if (!m_layer)
        return;
    const double minimum = std::isnan(m_min_scale) ? service_min : m_min_scale;
    if (!std::isnan(minimum))
        m_layer->set_min_scale(minimum);
    const double maximum = std::isnan(m_max_scale) ? service_max : m_max_scale;
    if (!std::isnan(maximum))
        m_layer->set_max_scale(maximum);
}

void Layer_impl::apply_service_info(const QString& json)
{
    ServiceError error;
    error.fromJson(json);
    if (!error.isEmpty()) {
        set_status(LayerStatusErrored);
        emit layer_create_error(error.message());
        return;
    }
    m_map_service_info = MapServiceInfo::fromJson(json, m_url);
    m_copyright_text = m_map_service_info.copyrightText();
    m_description = m_map_service_info.description();
    if (name().isEmpty())
        set_name(m_map_service_info.mapName());
    m_service_description = m_map_service_info.serviceDescription();
    emit map_service_info_ready();
}

void Layer_impl::ensure_dispatcher()
{
    if (m_dispatcher != nullptr)
        return;
    register_request_message_types();
    m_dispatcher = new Dispatcher_thread;
    connect(this, &Layer_impl::signal_connect_message, m_dispatcher, &Dispatcher_thread::receive_connect_request);
    connect(m_dispatcher, &Dispatcher_thread::signal_connect_response, this, &Layer_impl::on_receive_connect_response);
    connect(this, &Layer_impl::signal_tile_request, m_dispatcher, &Dispatcher_thread::receive_tile_request);
    connect(m_dispatcher, &Dispatcher_thread::signal_tile_response, this, &Layer_impl::on_receive_tile_response);
}

Dispatcher_thread* Layer_impl::dispatcher() const
{
    return m_dispatcher;
}

Future_synchronizer& Layer_impl::background_work()
{
    return m_background_work;
}

} // namespace VexaRuntimeQt
