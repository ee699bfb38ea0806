/*
 * Runs the cycle of a server-drawn picture between the engine image layer and a concrete layer. An
 * engine request arrives as a signal, request_extent turns its bounds into an extent the server
 * can draw, and the answer is matched against the latest request before a pool task hands its
 * bytes to the engine. The last request extent ties the two halves together, so a concrete layer
 * must record what it sent before the answer comes in. Pool tasks use the object itself, which is
 * why destruction raises a flag and then waits for them.
 */
#include "layers/Dynamic_layer_impl.h"

#include "core/guarded_call.h"
#include "layers/Callback_image_request.h"

#include "geometry/GeometryEngine.h"
#include "geometry/Point.h"
#include "map/LayerType.h"
#include "map/Layer_spatial_reference_status_callback.h"
#include "map/Map.h"
#include "vocabulary/wms_vocabulary.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/tiles/Service_image_layer.h"

#include <QDebug>
#include <QtConcurrent>

#include <cmath>

namespace VexaRuntimeQt {

namespace {

namespace Engine = Vexa_runtimecore::Map_renderer;

constexpr double wgs84_half_width = 180.0;
constexpr double web_mercator_half_width = 20037508.34;
constexpr double image_adjustment_limit = 100.0;

bool is_web_mercator(const SpatialReference& spatial_reference)
{
    return spatial_reference.isAnyWebMercator();
}

bool is_wgs84(const SpatialReference& spatial_reference)
{
    return spatial_reference.wkid() == 4326;
}

// The width of the world in the reference's units; 0 when it does not wrap.
double world_width(const SpatialReference& spatial_reference)
{
    if (is_web_mercator(spatial_reference))
        return 2 * web_mercator_half_width;
    if (is_wgs84(spatial_reference))
        return 2 * wgs84_half_width;
    const Envelope pannable = spatial_reference.pannableExtent();
    return pannable.isEmpty() ? 0.0 : pannable.width();
}

bool adjustment_in_range(float value)
{
    // Both ends are accepted, and NaN fails the two comparisons, so a setter ignores it like any
    // value out of range.
    return double(value) >= -image_adjustment_limit && double(value) <= image_adjustment_limit;
}

} // namespace

// The qualified call in the body names this class's version, which is also all that virtual
// dispatch could reach here, since no subclass exists yet during construction.
Dynamic_layer_impl::Dynamic_layer_impl(QObject* parent)
    : Layer_impl(parent)
{
    // The engine image layer exists from the start, so the layer can join a
    // map before it is initialised.
    Dynamic_layer_impl::setup_native_layer();
}

Dynamic_layer_impl::~Dynamic_layer_impl()
{
    // The flag goes up before the wait so that tasks still queued return at once. The wait must
    // end before the members go, as the tasks hold a bare pointer to this object.
    m_closing.store(true);
    background_work().wait_for_finished();
}

SpatialReference Dynamic_layer_impl::spatial_reference() const
{
    if (!m_map_service_info.isEmpty()) {
        const SpatialReference service = m_map_service_info.spatialReference();
        // A service description may be read and still name no reference; the base's answer then
        // stands in for it.
        if (!service.isEmpty())
            return service;
    }
    return Layer_impl::spatial_reference();
}

double Dynamic_layer_impl::map_resolution() const
{
    return status() == LayerStatusInitialized && map() ? Layer_impl::map_resolution() : 0.0;
}

void Dynamic_layer_impl::initialize_native_layer()
{
    const auto layer = image_layer();
    if (!layer)
        return;
    const Envelope extent = full_extent();
    const SpatialReference reference = spatial_reference();
    // Ordered as left, bottom, right, top. Taking the smaller and larger of each pair keeps that
    // order even for an extent whose corners are swapped.
    const double bounds[4] { std::min(extent.xMin(), extent.xMax()), std::min(extent.yMin(), extent.yMax()),
        std::max(extent.xMin(), extent.xMax()), std::max(extent.yMin(), extent.yMax()) };
    const bool wraps = reference.isWgs84() || reference.isAnyWebMercator();
    const std::vector<std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference>> supported {
        reference.get_spatial_reference()
    };
    layer->initialize(reference.get_spatial_reference(), bounds, &supported, wraps);
    // A server-drawn picture follows a long movement: at most one request
    // every 1.1 seconds while the map animates and every 2 seconds while the
    // user pans by hand; without these the layer waits until the view rests.
    auto& tracker = layer->refresh_tracker();
    tracker.animation_interval.interval = 1.1;
    tracker.interaction_interval.interval = 2.0;
    // Comes last, so the first picture is asked for with the reference, bounds and throttle
    // already in place.
    refresh();
}

void Dynamic_layer_impl::set_service_url(const QString& url)
{
    if (status() == LayerStatusUninitialized)
        set_url(url);
}

void Dynamic_layer_impl::refresh()
{
    if (const auto layer = image_layer())
        layer->refresh();
}

float Dynamic_layer_impl::brightness() const
{
    const auto layer = image_layer();
    return layer ? layer->brightness() : -1.0F;
}

void Dynamic_layer_impl::set_brightness(const float& value)
{
    const auto layer = image_layer();
    if (layer && adjustment_in_range(value))
        layer->set_brightness(value);
}

float Dynamic_layer_impl::contrast() const
{
    const auto layer = image_layer();
    return layer ? layer->contrast() : 0.0F;
}

void Dynamic_layer_impl::set_contrast(const float& value)
{
    const auto layer = image_layer();
    if (layer && adjustment_in_range(value))
        layer->set_contrast(value);
}

float Dynamic_layer_impl::gamma() const
{
    const auto layer = image_layer();
    return layer ? layer->gamma() : 0.0F;
}

void Dynamic_layer_impl::set_gamma(const float& value)
{
    const auto layer = image_layer();
    if (layer && adjustment_in_range(value))
        layer->set_gamma(value);
}

Envelope Dynamic_layer_impl::request_extent(double xmin, double ymin, double xmax, double ymax)
{
    const SpatialReference reference = current_spatial_reference();
    const Envelope extent(xmin, ymin, xmax, ymax, reference);
    // The reference test decides the last argument: WGS 84 coordinates are already degrees, while
    // Web Mercator ones need projecting before they can serve as a central meridian.
    if (map_wraps_around()) {
        if (is_wgs84(reference))
            return wrap_extent(extent, wgs84_half_width, false);
        if (is_web_mercator(reference))
            return wrap_extent(extent, web_mercator_half_width, true);
    }
    return extent;
}

// Moves the extent by whole worlds until its centre lies in the world, keeping its size. If an
// edge still sticks out, the result is centred on x 0 and the true centre is kept as the central
// meridian. For example, in WGS 84 with a world of -180 to 180, 170 to 200 has its centre at 185,
// which moves to -175; the edges -190 to -160 cross, so -15 to 15 is returned with meridian -175.
Envelope Dynamic_layer_impl::wrap_extent(const Envelope& extent, double half_width, bool projected)
{
    if (extent.isEmpty()) {
        m_crosses_dateline = false;
        return extent;
    }
    const SpatialReference reference = extent.spatialReference();
    // An extent with both edges in the world cannot cross its edge, so it skips the crossing test
    // further down.
    const bool inside = extent.xMin() >= -half_width && extent.xMin() <= half_width && extent.xMax() >= -half_width
        && extent.xMax() <= half_width;
    const double world = world_width(reference);
    double centre_x = (extent.xMin() + extent.xMax()) / 2;
    const double centre_y = (extent.yMin() + extent.yMax()) / 2;
    const double width = extent.xMax() - extent.xMin();
    const double height = extent.yMax() - extent.yMin();
    if (world > 0 && std::isfinite(centre_x)) {
        // Rounding up gives the fewest whole worlds that bring the centre back: for 200 in WGS 84,
        // 20 / 360 rounds up to 1, and 200 becomes -160.
        if (centre_x > half_width)
            centre_x -= std::ceil(std::fabs(centre_x - half_width) / world) * world;
        else if (centre_x < -half_width)
            centre_x += std::ceil(std::fabs(centre_x + half_width) / world) * world;
    }
    Envelope recentred(
        centre_x - width / 2, centre_y - height / 2, centre_x + width / 2, centre_y + height / 2, reference);
    m_crosses_dateline = false;
    if (inside)
        return recentred;
    const Envelope world_extent = reference.pannableExtent();
    m_crosses_dateline
        = !world_extent.isEmpty() && (recentred.xMin() < world_extent.xMin() || recentred.xMax() > world_extent.xMax());
    if (!m_crosses_dateline)
        return recentred;
    // Written only for a crossing extent, so the value belongs to the latest extent only while
    // m_crosses_dateline is true. It is in degrees for both kinds of reference.
    m_central_meridian = projected
        ? Point(GeometryEngine::project(Point(centre_x, centre_y, reference), SpatialReference(4326))).x()
        : centre_x;
    return Envelope(-width / 2, recentred.yMin(), width / 2, recentred.yMax(), reference);
}

QString Dynamic_layer_impl::central_meridian_spatial_reference(const SpatialReference& spatial_reference) const
{
    return wms_drawing_spatial_reference_json(
        spatial_reference.wkid(), spatial_reference.latestWkid(), m_central_meridian);
}

std::shared_ptr<Engine::Service_image_layer> Dynamic_layer_impl::image_layer() const
{
    // Null when there is no engine layer or it is of another kind, so callers test the result
    // before use.
    return std::dynamic_pointer_cast<Engine::Service_image_layer>(get_layer());
}

void Dynamic_layer_impl::on_request_image(int, int, double, double, double, double)
{
    // A concrete layer overrides this slot to send its request; this version only logs, and no
    // picture follows.
    qWarning() << "WARNING: Dynamic_layer_impl::on_request_image() called.";
}

void Dynamic_layer_impl::on_receive_tile_response(const Tile_request_message& message)
{
    // Judged here, where requests are made, so the pool task reads nothing
    // the layer's thread writes.
    if (m_closing.load() || message.state != 4 || !m_last_request_extent.equals(message.extent)
        || message.second_extent.isEmpty() || message.data.isEmpty())
        return;
    const auto layer = image_layer();
    if (!layer)
        return;
    // The answer carries two extents: the first identified the request above, the second is the
    // area the picture covers and is what the engine gets.
    const Envelope shown = message.second_extent;
    // A QByteArray copy shares its data, so the task keeps the bytes alive after the message is
    // gone without duplicating them.
    const QByteArray bytes = message.data;
    const double bounds[4] { shown.xMin(), shown.yMin(), shown.xMax(), shown.yMax() };
    // The future is registered so that the destructor can wait for it; without that, the captured
    // pointer could outlive the layer. The engine layer is captured as a shared pointer and lives
    // at least as long as the task.
    background_work().add_future(
        QtConcurrent::run([this, layer, bytes, xmin = bounds[0], ymin = bounds[1], xmax = bounds[2], ymax = bounds[3]] {
            if (m_closing.load())
                return;
            // Bytes the engine cannot show leave the picture as it was.
            guarded(
                [&] {
                    layer->set_image(xmin, ymin, xmax, ymax, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        bytes.size(), 0);
                },
                report_nothing);
            // Progress reaches 100 for refused bytes too, since the request is over either way.
            // The flag is read again because closing may have begun while the image was being set.
            if (!m_closing.load())
                emit layer_progress(100);
        }));
}

void Dynamic_layer_impl::setup_native_layer()
{
    // The new engine layer must exist before the base's setup applies its pending values to it.
    // Clearing the extent in between makes a late answer to an earlier request fail the match.
    make_engine_layer();
    m_last_request_extent = Envelope();
    Layer_impl::setup_native_layer();
}

bool Dynamic_layer_impl::map_wraps_around() const
{
    const Map* owner = map();
    return owner && owner->isWrapAroundEnabled();
}

void Dynamic_layer_impl::make_engine_layer()
{
    m_image_request = std::make_shared<Callback_image_request>();
    // Connected before the engine layer receives the bridge, so no request can be emitted without
    // a receiver. The automatic connection brings calls from engine threads over to this object's
    // thread.
    connect(m_image_request.get(), &Callback_image_request::process_request_image, this,
        &Dynamic_layer_impl::on_request_image);
    m_spatial_reference_callback = make_spatial_reference_status_callback();
    set_layer(Engine::Service_image_layer::create(m_spatial_reference_callback, m_image_request));
}

} // namespace VexaRuntimeQt
