#include "layers/Terrix_image_service_layer_impl.h"

#include "core/ServiceError.h"
#include "core/failure_text.h"
#include "core/guarded_call.h"
#include "map/LayerLegendInfoCollection.h"
#include "map/LayerType.h"
#include "query/ImageServiceParameters.h"

#include "common/errors/Exception.h"
#include "hal/device/display_dpi.h"
#include "map_renderer/tiles/Service_image_layer.h"

#include <QVariantMap>

#include <exception>

namespace VexaRuntimeQt {

Terrix_image_service_layer_impl::Terrix_image_service_layer_impl(QObject* parent)
    : Dynamic_layer_impl(parent)
    , m_image_service_parameters(new ImageServiceParameters(this))
{
    set_layer_type(LayerTypeTerrixImageService);
}

Terrix_image_service_layer_impl::~Terrix_image_service_layer_impl() = default;

void Terrix_image_service_layer_impl::internal_init()
{
    if (!get_layer())
        setup_native_layer();
    ensure_dispatcher();
    if (status() != LayerStatusUninitialized) {
        emit layer_create_error(QStringLiteral("Layer already initialized"));
        return;
    }
    set_status(LayerStatusInitializing);
    emit signal_connect_message(Connect_message(layer_id(), QUrl(url()), credentials(), 1, QByteArray(), QString()));
}

void Terrix_image_service_layer_impl::fail(const QString& message)
{
    set_status(LayerStatusErrored);
    emit layer_create_error(message);
}

void Terrix_image_service_layer_impl::on_receive_connect_response(const Connect_message& message)
{
    guarded([&] { read_service(QString::fromUtf8(message.response)); }, [this](const char*) { fail(failure_text()); });
}

void Terrix_image_service_layer_impl::read_service(const QString& reply)
{
    m_image_service_info = ImageServiceInfo();
    ServiceError error;
    error.fromJson(reply);
    if (!error.isEmpty())
        return fail(error.message());
    m_image_service_info.fromJson(reply, url());
    const ImageServiceInfo& info = m_image_service_info;
    set_copyright_text(info.copyrightText());
    set_description(info.description());
    if (name().isEmpty())
        set_name(info.name());
    set_service_description(info.serviceDescription());
    apply_service_info(reply);
    if (status() == LayerStatusErrored)
        return;
    const Envelope extent = info.extent();
    Envelope full = info.fullExtent();
    Envelope initial = info.initialExtent();
    if (full.isEmpty() && !extent.isEmpty())
        full = extent;
    if (initial.isEmpty() && !extent.isEmpty())
        initial = extent;
    // Without any extent the engine image layer could never draw: an error
    // now rather than a layer in status 2 that shows nothing.
    if (full.isEmpty() && initial.isEmpty())
        return fail(QStringLiteral("Layer does not have a valid full extent."));
    set_initial_extent(initial);
    set_full_extent(full);
    set_default_spatial_reference(extent.isEmpty() ? SpatialReference() : extent.spatialReference());
    initialize_native_layer();
    apply_scale_range(info.minScale(), info.maxScale());
    set_status(LayerStatusInitialized);
    emit layer_create_complete();
}

QHash<QString, QString> Terrix_image_service_layer_impl::export_image_query(
    int width, int height, const Envelope& request_extent) const
{
    QHash<QString, QString> items;
    items.insert(QStringLiteral("bbox"),
        QStringLiteral("%1,%2,%3,%4")
            .arg(request_extent.xMin(), 0, 'f', -1)
            .arg(request_extent.yMin(), 0, 'f', -1)
            .arg(request_extent.xMax(), 0, 'f', -1)
            .arg(request_extent.yMax(), 0, 'f', -1));
    items.insert(QStringLiteral("f"), QStringLiteral("image"));
    const SpatialReference reference = current_spatial_reference();
    QString spatial_reference;
    if (map_wraps_around() && crosses_dateline())
        spatial_reference = central_meridian_spatial_reference(reference);
    else if (!reference.isEmpty())
        spatial_reference = QString::number(reference.wkid());
    if (!request_extent.isEmpty() && !spatial_reference.isEmpty())
        items.insert(QStringLiteral("bboxSR"), spatial_reference);
    if (width > 0 && height > 0)
        items.insert(QStringLiteral("size"), QString::number(width) + QLatin1Char(',') + QString::number(height));
    if (!reference.isEmpty() && !spatial_reference.isEmpty())
        items.insert(QStringLiteral("imageSR"), spatial_reference);
    if (const auto layer = image_layer()) {
        const double dpi = double(layer->effective_dpi(Vexa_runtimecore::HAL::display_dpi()));
        if (dpi > 0)
            items.insert(QStringLiteral("dpi"), QString::number(dpi, 'g', 6));
    }
    const QVariantMap raster = m_image_service_parameters->exportItems();
    for (auto it = raster.constBegin(); it != raster.constEnd(); ++it)
        items.insert(it.key(), it.value().toString());
    return items;
}

void Terrix_image_service_layer_impl::on_request_image(
    int width, int height, double xmin, double ymin, double xmax, double ymax)
{
    emit layer_progress(0);
    Tile_request_message message;
    message.url = url();
    message.requester_id = layer_id();
    message.credentials = credentials();
    message.level = 0;
    message.row = 0;
    message.column = 0;
    message.extent = request_extent(xmin, ymin, xmax, ymax);
    message.second_extent = Envelope(xmin, ymin, xmax, ymax, current_spatial_reference());
    set_last_request_extent(message.extent);
    message.query = export_image_query(width, height, message.extent);
    message.state = 1;
    message.kind = 3;
    message.path = QStringLiteral("/exportImage");
    emit signal_tile_request(message);
}

LayerLegendInfoCollection Terrix_image_service_layer_impl::legend_infos() const
{
    return LayerLegendInfoCollection();
}

} // namespace VexaRuntimeQt
