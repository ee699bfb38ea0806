#include "map/Map_impl.h"

#include "core/Exception.h"
#include "core/TimeExtent.h"
#include "core/Time_extent_impl.h"
#include "core/guarded_call.h"
#include "map/Callback_spatial_reference_initialized.h"
#include "map/Draw_request_callback.h"
#include "map/Layer.h"
#include "map/LayerType.h"
#include "map/Layer_impl.h"
#include "map/Map.h"
#include "map/MapView.h"
#include "map/Resource_download_callback.h"
#include "map/load_resource_image.h"
#include "map/runtime_start_up.h"
#include "network/Connect_message.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"

#include "hal/device/graphics_api.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/targets/Magnifier.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Layer.h"
#include "map_renderer/map/Map.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <cstring>
#include <mutex>

namespace VexaRuntimeQt {

namespace Engine = Vexa_runtimecore::Map_renderer;

namespace {

// A picture the engine asks for is small; a larger answer is not handed to
// the engine (the request's own limit aborts far larger transfers).
constexpr qint64 largest_resource_bytes = 16 * 1024 * 1024;

std::shared_ptr<Vexa_runtimecore::HAL::Image_ARGB_32> engine_image_of(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    // The kit's 32-bit pixels are premultiplied words, as Qt's ARGB32
    // premultiplied format lays them out.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto bitmap = std::make_shared<Vexa_runtimecore::Kit::Bitmap>();
    if (!bitmap->allocate(source.width(), source.height()))
        return nullptr;
    const int row_bytes = bitmap->row_bytes();
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(bitmap->pixels() + static_cast<std::ptrdiff_t>(y) * row_bytes, source.constScanLine(y),
            static_cast<std::size_t>(row_bytes));
    return Vexa_runtimecore::HAL::Image_ARGB_32::create(std::move(bitmap));
}

void select_graphics_interface_once()
{
    static std::once_flag once;
    std::call_once(once, [] { Vexa_runtimecore::HAL::set_graphics_api(1); });
}

Envelope envelope_of(const Vexa_runtimecore::Geometry::Envelope_2D& e, const SpatialReference& sr)
{
    return Envelope(e.xmin, e.ymin, e.xmax, e.ymax, sr);
}

bool is_time_aware_type(int type)
{
    return type == LayerTypeTerrixDynamicMapService || type == LayerTypeTerrixImageService
        || type == LayerTypeTerrixFeatureService;
}

} // namespace

Map_impl::Map_impl(QObject* parent)
    : Object_impl(parent)
    , m_credentials(new UserCredentials(this))
    , m_pending_click_event(QEvent::MouseButtonRelease, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier)
{
    set_input_clock(nullptr);
    m_pending_tap_point.setId(-1);
    connect(&m_press_and_hold_timer, &QTimer::timeout, this, &Map_impl::on_press_and_hold_timer);
    connect(&m_click_timer, &QTimer::timeout, this, &Map_impl::on_double_click_timer);
}

Map_impl::~Map_impl()
{
    if (m_engine_map)
        remove_all_layers();
    abort_downloads();
    m_downloads.wait_for_finished();
    qDeleteAll(m_overlays);
    m_overlays.clear();
    m_engine_map.reset();
    m_magnifier.reset();
    m_animator.reset();
}

void Map_impl::attach_view(MapView* view)
{
    runtime_start_up();
    m_view = view;
    select_graphics_interface_once();
    int dpi = 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        m_device_pixel_ratio = static_cast<float>(screen->devicePixelRatio());
        m_inverse_device_pixel_ratio = 1.0f / m_device_pixel_ratio;
        dpi = effective_screen_dpi();
        if (dpi > 300)
            pan_tolerance *= 2;
    }
    m_draw_request_callback = std::make_shared<Draw_request_callback>();
    m_spatial_reference_callback = std::make_shared<Callback_spatial_reference_initialized>();
    m_resource_callback = std::make_shared<Resource_download_callback>();
    connect(m_draw_request_callback.get(), &Draw_request_callback::draw_requested, this, &Map_impl::on_draw_requested);
    connect(m_spatial_reference_callback.get(), &Callback_spatial_reference_initialized::spatial_reference_initialized,
        this, &Map_impl::on_spatial_reference_initialized);
    connect(m_resource_callback.get(), &Resource_download_callback::get_resource, this, &Map_impl::on_get_resource);

    m_engine_map = Engine::Map::create(
        m_spatial_reference_callback, m_draw_request_callback, static_cast<float>(dpi), 72, false, nullptr, 0);
    if (!m_engine_map)
        return;
    m_engine_map->set_resource_request_callback(m_resource_callback);
    if (m_view != nullptr)
        m_engine_map->set_size(static_cast<int>(static_cast<float>(m_view->getWidth()) * m_device_pixel_ratio),
            static_cast<int>(static_cast<float>(m_view->getHeight()) * m_device_pixel_ratio));
    m_engine_map->set_background({ 238, 238, 238, 255 }, { 0, 0, 0, 0 }, 1.0f, 0.0f, true);
    m_animator = m_engine_map->animator();
    m_magnifier = m_engine_map->magnifier();

    const QImage mask = load_resource_image(
        QStringLiteral("magnifier_mask"), QStringLiteral("png"), QStringLiteral("magnifier"), false);
    const QImage lens
        = load_resource_image(QStringLiteral("magnifier"), QStringLiteral("png"), QStringLiteral("magnifier"), false);
    if (m_magnifier && !mask.isNull() && !lens.isNull()) {
        m_magnifier->set_images(2.0f, engine_image_of(mask), engine_image_of(lens));
        m_magnifier->set_vertical_offset(-static_cast<float>(lens.height() / 2));
    }
    m_magnifier_radius = static_cast<float>(lens.width() / 2) / m_device_pixel_ratio;

    const QImage logo = load_resource_image(QStringLiteral("vexa"), QStringLiteral("png"), QString(), false);
    m_logo = Overlay_image(m_view, logo, Overlay_image::bottom_right);
    m_overlays.append(new Overlay_image(m_logo));
}

void Map_impl::detach_view(MapView* view)
{
    if (m_view != view)
        return;
    m_view = nullptr;
    m_logo.view = nullptr;
    for (Overlay_image* overlay : qAsConst(m_overlays))
        overlay->view = nullptr;
}

bool Map_impl::insert_layer_at(Layer* layer, int index)
{
    if (layer == nullptr || layer->layerType() == LayerTypeNoType)
        return false;
    Layer_impl* impl = layer->implementation();
    if (impl == nullptr || impl->map() != nullptr)
        return false;
    const bool initialized_before = layer->isInitialized();
    impl->set_map(qobject_cast<Map*>(parent()));
    connect(
        impl, &Layer_impl::layer_create_complete, this, &Map_impl::on_layer_initialize_complete, Qt::UniqueConnection);
    connect(impl, &Layer_impl::layer_progress, this, &Map_impl::on_layer_stream_progress, Qt::UniqueConnection);
    if (!layer->isInitialized() && layer->status() != LayerStatusErrored)
        layer->initialize();
    if (is_time_aware_type(layer->layerType()))
        impl->set_time_extent(m_time_extent);
    const auto& engine_layer = impl->get_layer();
    if (!m_engine_map || !engine_layer)
        return false;
    const bool joined = guarded_or(
        false,
        [&] {
            if (index < 0 || index >= m_layers.size()) {
                m_engine_map->add_layer(engine_layer);
                m_layers.append(layer);
                return true;
            }
            if (!m_engine_map->insert_layer(engine_layer, index))
                return false;
            m_layers.insert(index, layer);
            return true;
        },
        report_nothing);
    if (!joined)
        return false;
    // The map never owns its layers: one deleted while in the list leaves it
    // rather than stay behind as a dangling entry.
    connect(layer, &QObject::destroyed, this, &Map_impl::on_layer_destroyed, Qt::UniqueConnection);
    // A layer that finished initialising before it joined brings its levels
    // now: its completion signal has come and gone.
    if (initialized_before)
        layer_initialized(impl);
    return true;
}

void Map_impl::on_layer_destroyed(QObject* layer)
{
    const int index = m_layers.indexOf(static_cast<Layer*>(layer));
    if (index < 0)
        return;
    if (m_engine_map) {
        // The engine list was shorter: the public list is still mended.
        guarded([&] { m_engine_map->remove_layer_at(index); }, report_nothing);
    }
    m_layers.removeAt(index);
    if (m_layers.isEmpty())
        m_resolution_list.clear();
}

void Map_impl::remove_layer_at(int index)
{
    if (index < 0 || index >= m_layers.size())
        return;
    Layer* layer = m_layers.at(index);
    if (layer == nullptr)
        return;
    if (Layer_impl* impl = layer->implementation()) {
        const int type = impl->layer_type();
        if (type == LayerTypeGroup || type == layer_type_message_group)
            impl->remove_all();
        disconnect(impl, &Layer_impl::layer_create_complete, this, &Map_impl::on_layer_initialize_complete);
        disconnect(impl, &Layer_impl::layer_progress, this, &Map_impl::on_layer_stream_progress);
        impl->detach_from_map();
    }
    disconnect(layer, &QObject::destroyed, this, &Map_impl::on_layer_destroyed);
    if (m_engine_map) {
        // The engine list was shorter: the public list is still mended.
        guarded([&] { m_engine_map->remove_layer_at(index); }, report_nothing);
        m_layers.removeAt(index);
    }
    if (m_layers.isEmpty())
        m_resolution_list.clear();
}

void Map_impl::remove_all_layers()
{
    for (int i = m_layers.size() - 1; i >= 0; --i)
        remove_layer_at(i);
    m_layers.clear();
    m_resolution_list.clear();
}

bool Map_impl::move_layer(int from, int to)
{
    if (!m_engine_map || !m_engine_map->move_layer(from, to))
        return false;
    if (from != to)
        m_layers.move(from, to);
    return true;
}

Envelope Map_impl::extent() const
{
    if (!m_ready || !m_engine_map)
        return Envelope();
    Vexa_runtimecore::Geometry::Envelope_2D visible;
    m_engine_map->visible_extent(visible);
    if (std::isnan(visible.xmin))
        return Envelope();
    return envelope_of(visible, spatial_reference());
}

Envelope Map_impl::full_extent() const
{
    if (!m_ready || !m_engine_map)
        return Envelope();
    const auto display = m_engine_map->display_properties();
    if (!display || std::isnan(display->max_extent.xmin))
        return Envelope();
    return envelope_of(display->max_extent, spatial_reference());
}

void Map_impl::set_extent(const Envelope& envelope)
{
    if (envelope.isEmpty() || !m_engine_map)
        return;
    record_cached_extent();
    const Envelope bounds = envelope.queryEnvelope();
    if (bounds.isEmpty())
        return;
    m_engine_map->set_extent(Vexa_runtimecore::Geometry::Envelope_2D(std::min(bounds.xMin(), bounds.xMax()),
        std::min(bounds.yMin(), bounds.yMax()), std::max(bounds.xMin(), bounds.xMax()),
        std::max(bounds.yMin(), bounds.yMax())));
}

void Map_impl::set_full_extent(const Envelope& envelope)
{
    if (!m_engine_map)
        return;
    record_cached_extent();
    const Vexa_runtimecore::Geometry::Envelope_2D rectangle(std::min(envelope.xMin(), envelope.xMax()),
        std::min(envelope.yMin(), envelope.yMax()), std::max(envelope.xMin(), envelope.xMax()),
        std::max(envelope.yMin(), envelope.yMax()));
    m_engine_map->set_extent(rectangle);
    m_engine_map->set_max_extent(rectangle);
    const double r = m_engine_map->resolution();
    m_engine_map->set_max_resolution(r * m_device_pixel_ratio * m_inverse_device_pixel_ratio);
}

double Map_impl::scale() const
{
    return m_engine_map ? m_engine_map->scale() : std::nan("");
}

void Map_impl::set_scale(double scale)
{
    if (!(scale > 0) || !m_engine_map)
        return;
    record_cached_extent();
    m_engine_map->zoom_to_scale(scale);
}

double Map_impl::min_scale() const
{
    return m_engine_map ? m_engine_map->min_scale() : std::nan("");
}

double Map_impl::max_scale() const
{
    return m_engine_map ? m_engine_map->max_scale() : std::nan("");
}

void Map_impl::set_min_scale(double scale)
{
    if (m_engine_map)
        m_engine_map->set_min_scale(scale);
}

void Map_impl::set_max_scale(double scale)
{
    if (m_engine_map)
        m_engine_map->set_max_scale(scale);
}

double Map_impl::resolution() const
{
    return m_engine_map ? m_engine_map->resolution() * m_device_pixel_ratio : std::nan("");
}

double Map_impl::rotation() const
{
    if (!m_engine_map)
        return 0;
    const double r = m_engine_map->rotation();
    return r < 0 ? r + 360 : r;
}

SpatialReference Map_impl::spatial_reference() const
{
    if (!m_engine_map)
        return SpatialReference();
    return spatial_reference_from_engine(m_engine_map->spatial_reference());
}

int Map_impl::width() const
{
    return m_engine_map ? m_engine_map->width() : 0;
}

int Map_impl::height() const
{
    return m_engine_map ? m_engine_map->height() : 0;
}

bool Map_impl::is_logo_visible() const
{
    for (const Overlay_image* overlay : m_overlays) {
        if (overlay->image == m_logo.image)
            return true;
    }
    return false;
}

void Map_impl::set_logo_visible(bool visible)
{
    if (visible) {
        if (is_logo_visible())
            return;
        m_overlays.append(new Overlay_image(m_logo));
        refresh();
        return;
    }
    for (int i = 0; i < m_overlays.size(); ++i) {
        if (m_overlays.at(i)->image == m_logo.image) {
            delete m_overlays.takeAt(i);
            break;
        }
    }
    refresh();
}

void Map_impl::set_hiding_no_data_tiles(bool hiding)
{
    if (m_ready)
        throw Exception(QStringLiteral(
            "Showing or hiding of 'no data' tiles should be configured before the map has a valid spatial reference"));
    m_hiding_no_data_tiles = hiding;
}

void Map_impl::set_wrap_around_enabled(bool enabled)
{
    m_wrap_around_enabled = enabled;
    if (!m_engine_map)
        return;
    if (enabled)
        m_engine_map->enable_wrap_around();
    else
        m_engine_map->disable_wrap_around();
}

void Map_impl::set_time_extent(TimeExtent* time_extent)
{
    m_time_extent = time_extent;
    if (time_extent != nullptr && m_engine_map) {
        if (const auto* impl = time_extent->findChild<Time_extent_impl*>()) {
            if (const auto& engine = impl->engine_extent())
                m_engine_map->set_time_extent(engine->start, engine->end);
        }
    }
    for (Layer* layer : qAsConst(m_layers)) {
        if (layer->implementation() != nullptr && is_time_aware_type(layer->layerType()))
            layer->implementation()->set_time_extent(time_extent);
    }
}

void Map_impl::refresh()
{
    if (m_view != nullptr)
        m_view->draw_requested();
}

void Map_impl::paint_overlays(QPainter& painter)
{
    if (m_view != nullptr) {
        const int view_width = m_view->getWidth();
        const int view_height = m_view->getHeight();
        for (const Overlay_image* overlay : qAsConst(m_overlays)) {
            if (!overlay->image.isNull())
                painter.drawImage(overlay->position_in(view_width, view_height), overlay->image);
        }
    }
    after_frame();
}

bool Map_impl::has_overlays() const
{
    for (const Overlay_image* overlay : qAsConst(m_overlays)) {
        if (!overlay->image.isNull())
            return true;
    }
    return false;
}

void Map_impl::after_frame()
{
    if (m_engine_map && !m_engine_map->is_animating()) {
        const Envelope current = extent();
        if (m_cached_extent.isEmpty()) {
            m_cached_extent = current;
            if (m_report_first_extent && !current.isEmpty()) {
                m_report_first_extent = false;
                emit extent_changed();
            }
        } else if (!current.equals(m_cached_extent)) {
            m_cached_extent = current;
            emit extent_changed();
        }
    }
    const bool interacting = is_interacting();
    if (m_engine_map && interacting != m_interacting) {
        m_interacting = interacting;
        m_engine_map->set_interacting(interacting);
    }
}

void Map_impl::record_cached_extent()
{
    m_cached_extent = extent();
    m_report_first_extent = m_ready && m_cached_extent.isEmpty();
}

void Map_impl::emit_rect_changed(const QRectF& rect)
{
    emit rect_changed(rect);
}

void Map_impl::on_draw_requested()
{
    refresh();
}

void Map_impl::on_spatial_reference_initialized()
{
    if (m_ready)
        return;
    m_ready = true;
    // What the listeners read as the map gets ready is what the frames
    // compare with.
    record_cached_extent();
    emit map_ready();
}

void Map_impl::on_layer_initialize_complete()
{
    if (auto* impl = qobject_cast<Layer_impl*>(sender()))
        layer_initialized(impl);
}

void Map_impl::layer_initialized(Layer_impl* impl)
{
    disconnect(impl, &Layer_impl::layer_create_complete, this, &Map_impl::on_layer_initialize_complete);
    auto* layer = qobject_cast<Layer*>(impl->parent());
    add_layer_resolutions(m_resolution_list, layer);
    if (impl->layer_type() == LayerTypeTerrixTiledMapService) {
        const SpatialReference map_reference = spatial_reference();
        const SpatialReference layer_reference = impl->spatial_reference();
        if (!map_reference.isEmpty() && (layer_reference.isEmpty() || !(layer_reference == map_reference)))
            emit layer_add_error(layer, QStringLiteral("Tiled layer has different spatial reference from the map."));
    }
}

void Map_impl::on_layer_stream_progress()
{
    if (m_layers.isEmpty())
        return;
    int sum = 0;
    for (const Layer* layer : qAsConst(m_layers))
        sum += layer->progress();
    emit layer_progress(sum / m_layers.size());
}

UserCredentials* Map_impl::credentials_for(const QUrl& url) const
{
    const QString host = m_credentials->authenticatingHost();
    if (host.isEmpty() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return nullptr;
    QString url_host = url.host();
    if (url.port() != -1)
        url_host += QLatin1Char(':') + QString::number(url.port());
    if (url_host.compare(host, Qt::CaseInsensitive) != 0)
        return nullptr;
    UserCredentials* copy = m_credentials->createInstance(nullptr);
    // The pool thread that runs the download takes it over.
    copy->moveToThread(nullptr);
    return copy;
}

void Map_impl::on_get_resource(const QString& url)
{
    if (!m_engine_map)
        return;
    UserCredentials* credentials = credentials_for(QUrl(url));
    m_downloads.add_future(QtConcurrent::run(
        QThreadPool::globalInstance(), [this, url, credentials] { download_resource(url, credentials); }));
}

void Map_impl::download_resource(const QString& url, UserCredentials* credentials_copy)
{
    std::unique_ptr<UserCredentials> credentials(credentials_copy);
    if (credentials)
        credentials->moveToThread(QThread::currentThread());
    QByteArray reply;
    {
        Network_manager manager;
        bool closing = false;
        {
            QMutexLocker lock(&m_downloads_mutex);
            closing = m_closing;
            if (!closing)
                m_running_downloads.append(&manager);
        }
        if (!closing && manager.initialize()) {
            Connect_message message(0, QUrl(url), credentials.get(), 1, QByteArray(), QString());
            // A picture is fetched as named: no "f=json" is added to its URL.
            message.rest_request = false;
            // Run to its end here; only a request that succeeded hands over
            // its bytes (a failure's body is the service error's text).
            QEventLoop loop;
            bool succeeded = false;
            QObject::connect(
                &manager, &Network_manager::signal_connect_response, &loop, [&](const Connect_message& answer) {
                    succeeded = answer.status == 4 && answer.response.size() <= largest_resource_bytes;
                    if (succeeded)
                        reply = answer.response;
                    loop.quit();
                });
            if (manager.start_connect_message(message))
                loop.exec();
            // The finished request's machine was given to deleteLater.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QMutexLocker lock(&m_downloads_mutex);
        m_running_downloads.removeAll(&manager);
    }
    const std::vector<std::uint8_t> bytes(reply.constBegin(), reply.constEnd());
    if (m_engine_map)
        m_engine_map->resource_received(url.toStdString(), bytes);
}

void Map_impl::abort_downloads()
{
    QMutexLocker lock(&m_downloads_mutex);
    m_closing = true;
    for (const QPointer<Network_manager>& manager : qAsConst(m_running_downloads)) {
        if (manager.isNull())
            continue;
        QMetaObject::invokeMethod(
            manager.data(),
            [manager] {
                if (manager.isNull())
                    return;
                for (QNetworkReply* running : manager->findChildren<QNetworkReply*>())
                    running->abort();
            },
            Qt::QueuedConnection);
    }
}

} // namespace VexaRuntimeQt
