/*
 * Draws a map service as one exported image per view. Initialisation emits a connect message, and
 * the reply is read into the service info, the sub-layer list, the extents and the resolutions
 * before the status becomes initialised. From then on each engine request becomes a tile request
 * message whose query is gathered from the view, the sub-layers and the time settings. The
 * sub-layer list is the shared base: the dynamic infos and the time options are filled from it
 * when first asked for. A refresh sends its probes from the thread pool, ahead of the redraw.
 */
#include "layers/Terrix_dynamic_map_service_impl.h"

#include "core/failure_text.h"
#include "core/guarded_call.h"
#include "layers/export_query_items.h"

#include "features/DynamicLayerInfo.h"
#include "features/LayerTimeOptions.h"
#include "features/Layer_info_impl.h"

#include "core/ServiceError.h"
#include "core/TimeExtent.h"
#include "core/TimeInfo.h"
#include "core/TimeOptions.h"
#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "map/LOD.h"
#include "map/LayerType.h"
#include "map/MapServiceLayerInfo.h"
#include "network/Network_manager.h"
#include "vocabulary/latin1_literal.h"

#include "common/errors/Exception.h"
#include "hal/device/display_dpi.h"
#include "map_renderer/tiles/Service_image_layer.h"

#include <QPair>
#include <QUrlQuery>
#include <QVector>
#include <QtConcurrent>

#include <algorithm>
#include <exception>
#include <memory>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String default_image_format { "png32"_latin1 };

// The URL of the "/dynamicLayer" probe of one sub-layer's info.
QUrl dynamic_layer_url(const QString& service_url, const QString& info_json)
{
    QVariantMap info;
    json_to_variant_map(info, info_json);
    QUrl url(service_url + QStringLiteral("/dynamicLayer"));
    // The info goes through a map and back, so the parameter holds JSON as variant_map_to_json
    // writes it, not the caller's text.
    add_query_item(url, QStringLiteral("layer"), variant_map_to_json(info));
    return url;
}

} // namespace

Terrix_dynamic_map_service_impl::Terrix_dynamic_map_service_impl(QObject* parent)
    : Dynamic_layer_impl(parent)
    , m_image_format(default_image_format)
{
    set_layer_type(LayerTypeTerrixDynamicMapService);
}

Terrix_dynamic_map_service_impl::~Terrix_dynamic_map_service_impl() = default;

void Terrix_dynamic_map_service_impl::internal_init()
{
    // Created only if absent, so a repeated call keeps the engine layer it finds.
    if (!get_layer())
        setup_native_layer();
    ensure_dispatcher();
    // A repeated call reports an error but leaves the status alone, unlike fail, so a layer that
    // already works stays initialised.
    if (status() != LayerStatusUninitialized) {
        emit layer_create_error(QStringLiteral("Layer already initialized"));
        return;
    }
    // Set before the signal: a directly connected receiver already sees the new status, and a
    // nested call is turned away above.
    set_status(LayerStatusInitializing);
    emit signal_connect_message(Connect_message(layer_id(), QUrl(url()), credentials(), 1, QByteArray(), QString()));
}

void Terrix_dynamic_map_service_impl::fail(const QString& message)
{
    // The status changes first, so slots of the error signal find the layer already errored.
    set_status(LayerStatusErrored);
    emit layer_create_error(message);
}

void Terrix_dynamic_map_service_impl::on_receive_connect_response(const Connect_message& message)
{
    // The handler ignores the text it is given and reports failure_text() instead, so a caught
    // exception ends in the same errored state as a refused reply.
    guarded([&] { read_service(QString::fromUtf8(message.response)); }, [this](const char*) { fail(failure_text()); });
}

// Checks and stores in turn, and the first failing check ends the reading. What was stored before
// it, such as the sub-layer list, stays in place while the status becomes errored.
void Terrix_dynamic_map_service_impl::read_service(const QString& reply)
{
    ServiceError error;
    error.fromJson(reply);
    if (!error.isEmpty())
        return fail(error.message());
    apply_service_info(reply);
    set_map_service_info(MapServiceInfo::fromJson(reply, url()));
    const MapServiceInfo& info = map_service_info();
    if (info.isEmpty())
        return fail(QStringLiteral("Layer could not obtain service info."));
    const Envelope initial = info.initialExtent();
    const QString formats = info.supportedImageFormatTypes();
    // Compared in lower case: a service listing "PNG32,JPG" gives "png32,jpg", which contains
    // "png32", so the format is kept. An empty list falls back to the default.
    if (formats.isEmpty() || !formats.toLower().contains(m_image_format))
        m_image_format = default_image_format;
    // Replaced, not appended to: a second initialisation after an error
    // must not list the levels twice.
    QList<double> resolutions;
    for (const LOD& level : info.tileInfo().lods())
        resolutions.append(level.resolution());
    set_resolutions(resolutions);

    m_service_layers = info.layers();
    QList<int> ids;
    // Null entries are skipped, here and in the other loops over this list: sub-layers 0, null and
    // 3 give the ids 0 and 3.
    for (const MapServiceLayerInfo* layer : qAsConst(m_service_layers))
        if (layer)
            ids.append(layer->layerId());
    m_dynamic_layer_infos.setLayerIds(ids);
    m_layer_time_options.setLayerIds(ids);

    const Envelope full = info.fullExtent();
    const SpatialReference reference = info.spatialReference();
    // Tested before the full extent, so a reply lacking both reports the spatial reference.
    if (reference.isEmpty())
        return fail(QStringLiteral("Layer does not have a valid spatial reference."));
    if (full.isEmpty())
        return fail(QStringLiteral("Layer does not have a valid full extent."));
    set_initial_extent(initial);
    set_full_extent(full);
    set_default_spatial_reference(reference);
    // Follows the extents and the reference, because several methods here take this status as the
    // sign that the service data can be used. The completion signal comes last, when the engine
    // layer and the scale range are set too.
    set_status(LayerStatusInitialized);
    initialize_native_layer();
    apply_scale_range(info.minScale(), info.maxScale());
    emit layer_create_complete();
}

void Terrix_dynamic_map_service_impl::on_request_image(
    int width, int height, double xmin, double ymin, double xmax, double ymax)
{
    emit layer_progress(0);
    const SpatialReference reference = current_spatial_reference();
    Tile_request_message message;
    message.url = url();
    message.requester_id = layer_id();
    message.credentials = credentials();
    // An export is a single image and no cell of a tile grid, so level, row and column stay 0.
    message.level = 0;
    message.row = 0;
    message.column = 0;
    // The first extent is the one the service is asked for, and the query below is built from it;
    // the second keeps the engine's own numbers unchanged.
    message.extent = request_extent(xmin, ymin, xmax, ymax);
    message.second_extent = Envelope(xmin, ymin, xmax, ymax, reference);
    set_last_request_extent(message.extent);
    message.query = export_query(width, height, message.extent);
    message.state = 1;
    message.kind = 3;
    message.path = QStringLiteral("/export");
    emit signal_tile_request(message);
}

QHash<QString, QString> Terrix_dynamic_map_service_impl::export_query(
    int width, int height, const Envelope& request_extent)
{
    const SpatialReference reference = current_spatial_reference();
    Export_request request;
    request.xmin = request_extent.xMin();
    request.ymin = request_extent.yMin();
    request.xmax = request_extent.xMax();
    request.ymax = request_extent.yMax();
    request.extent_empty = request_extent.isEmpty();
    // A view across the dateline on a wrapping map needs a reference with a shifted central
    // meridian. Otherwise the plain id is sent, for example "4326", and an empty reference leaves
    // the item unset.
    if (map_wraps_around() && crosses_dateline())
        request.spatial_reference = central_meridian_spatial_reference(reference);
    else if (!reference.isEmpty())
        request.spatial_reference = QString::number(reference.wkid());
    request.width = width;
    request.height = height;
    request.format = m_image_format;
    // Without an image layer the request keeps its own default dpi.
    if (const auto layer = image_layer())
        request.dpi = double(layer->effective_dpi(Vexa_runtimecore::HAL::display_dpi()));
    request.has_service_layers = !m_service_layers.isEmpty();
    request.hidden_layer_ids = hidden_layer_ids(m_service_layers);
    request.dynamic_layers = dynamic_layers_json();
    // Time items go only to an initialised service that has time info. The extent is held by a
    // QPointer, which turns null when the application deletes it, and the time is then left out.
    if (status() == LayerStatusInitialized && map_service_info().timeInfo()) {
        request.layer_time_options = layer_time_options_json();
        if (m_time_extent)
            request.time = m_time_extent->toString();
    }
    return export_query_items(request);
}

QList<DynamicLayerInfo*> Terrix_dynamic_map_service_impl::sent_dynamic_layers() const
{
    if (status() != LayerStatusInitialized || !map_service_info().isDynamicLayersSupported())
        return {};
    // Reads the collection as it stands and does not fill it, so an export alone never creates
    // overrides; dynamic_layer_infos() does that.
    return m_dynamic_layer_infos.visibleInfos();
}

QString Terrix_dynamic_map_service_impl::dynamic_layers_json()
{
    const QList<DynamicLayerInfo*> infos = sent_dynamic_layers();
    // Gives a null string and not "[]" when there is nothing to send.
    if (infos.isEmpty())
        return QString();
    QVariantList list;
    for (const DynamicLayerInfo* info : infos)
        list.append(info->get_impl()->to_variant_map());
    return variant_list_to_json(list);
}

QString Terrix_dynamic_map_service_impl::layer_time_options_json()
{
    QVariantMap members;
    for (const LayerTimeOptions* entry : layer_time_options().infos()) {
        if (!entry)
            continue;
        // The member's value is the time-options object itself.
        QVariantMap options;
        if (const TimeOptions* time_options = entry->timeOptions())
            json_to_variant_map(options, time_options->toJson());
        // An entry without options still gets a member: ids 0 and 2 with none set give
        // {"0":{},"2":{}}.
        members.insert(QString::number(entry->layerId()), options);
    }
    return variant_map_to_json(members);
}

LayerTimeOptionsCollection& Terrix_dynamic_map_service_impl::layer_time_options()
{
    // Needs only the sub-layer list, not the initialised status. A collection that has been
    // emptied is filled again on the next call.
    if (m_layer_time_options.isEmpty()) {
        for (const MapServiceLayerInfo* layer : qAsConst(m_service_layers))
            if (layer)
                m_layer_time_options.add(new LayerTimeOptions(layer->layerId(), this));
    }
    return m_layer_time_options;
}

DynamicLayerInfoCollection& Terrix_dynamic_map_service_impl::dynamic_layer_infos()
{
    // Stricter than the time options: before initialisation, or on a service without dynamic
    // layers, the collection comes back as it is.
    if (m_dynamic_layer_infos.isEmpty() && status() == LayerStatusInitialized
        && map_service_info().isDynamicLayersSupported()) {
        for (const MapServiceLayerInfo* layer : qAsConst(m_service_layers)) {
            if (!layer)
                continue;
            auto* info = new DynamicLayerInfo(layer->layerId(), this);
            // Copied at filling time; a later change of the sub-layer's visibility is not carried
            // over here.
            info->setVisible(layer->isVisible());
            m_dynamic_layer_infos.add(info);
        }
    }
    return m_dynamic_layer_infos;
}

// Gives null when no sub-layer has the id, so callers must test the result.
MapServiceLayerInfo* Terrix_dynamic_map_service_impl::sub_layer_by_id(int id) const
{
    for (MapServiceLayerInfo* layer : m_service_layers)
        if (layer && layer->layerId() == id)
            return layer;
    return nullptr;
}

MapServiceLayerInfo* Terrix_dynamic_map_service_impl::sub_layer_by_name(const QString& name) const
{
    // The first match in service order wins when two sub-layers share a name.
    for (MapServiceLayerInfo* layer : m_service_layers)
        if (layer && layer->name() == name)
            return layer;
    return nullptr;
}

bool Terrix_dynamic_map_service_impl::is_dynamic_layers_supported() const
{
    return status() == LayerStatusInitialized && map_service_info().isDynamicLayersSupported();
}

bool Terrix_dynamic_map_service_impl::is_time_aware() const
{
    return status() == LayerStatusInitialized && map_service_info().timeInfo() != nullptr;
}

TimeInfo* Terrix_dynamic_map_service_impl::time_info() const
{
    return status() == LayerStatusInitialized ? map_service_info().timeInfo() : nullptr;
}

TimeExtent* Terrix_dynamic_map_service_impl::service_time_extent() const
{
    // This is the extent the service reports; the one set by the application is m_time_extent and
    // does not show here.
    const TimeInfo* info = time_info();
    return info ? info->timeExtent() : nullptr;
}

void Terrix_dynamic_map_service_impl::set_time_extent(TimeExtent* time_extent)
{
    m_time_extent = time_extent;
    // Runs on every call, even when the extent is the same one or null.
    refresh();
}

void Terrix_dynamic_map_service_impl::refresh()
{
    // The probes are built here, on the layer's thread, from what the
    // application may change: the pool task reads nothing of the layer.
    QVector<QUrl> probes;
    if (status() == LayerStatusInitialized && map_service_info().isDynamicLayersSupported()
        && !m_dynamic_layer_infos.isEmpty()) {
        for (const MapServiceLayerInfo* layer : qAsConst(m_service_layers)) {
            if (!layer)
                continue;
            // Only sub-layers with an info are probed: of 0, 1 and 2 with an info for 1 alone, one
            // URL results.
            if (const DynamicLayerInfo* info = m_dynamic_layer_infos.find(layer->layerId()))
                probes.append(dynamic_layer_url(url(), info->toJson()));
        }
    }
    // Taken into locals so that the lambda captures these values and not this.
    const auto layer = image_layer();
    const int requester = layer_id();
    UserCredentials* user_credentials = credentials();
    background_work().add_future(QtConcurrent::run([probes, layer, requester, user_credentials] {
        if (!probes.isEmpty()) {
            // Created, used and destroyed inside the task, so the manager stays on one pool
            // thread.
            const std::unique_ptr<Network_manager> manager(new Network_manager);
            manager->initialize();
            for (const QUrl& probe : probes)
                manager->execute_connect_message(
                    Connect_message(requester, probe, user_credentials, 1, QByteArray(), QString()));
        }
        // Comes after the last probe, so the overrides are sent before the engine redraws. It also
        // runs when there were no probes.
        if (layer)
            layer->refresh();
    }));
}

LayerLegendInfoCollection Terrix_dynamic_map_service_impl::legend_infos() const
{
    // The base's legend reading is const, the fetch behind it is not.
    auto* self = const_cast<Terrix_dynamic_map_service_impl*>(this);
    // Passes the same infos an export sends, so the legend matches the drawn image.
    return self->query_legend(url(), sent_dynamic_layers());
}

} // namespace VexaRuntimeQt
