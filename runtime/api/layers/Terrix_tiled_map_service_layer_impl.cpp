#include "layers/Terrix_tiled_map_service_layer_impl.h"

#include "core/json_to_variant.h"
#include "layers/no_data_tile_rule.h"
#include "layers/tiling_scheme_checks.h"
#include "layers/tile_request_states.h"
#include "map/LayerType.h"

namespace VexaRuntimeQt {

namespace {

using namespace tile_requests;


} // namespace

Terrix_tiled_map_service_layer_impl::Terrix_tiled_map_service_layer_impl(QObject* parent)
    : Tiled_map_service_layer_impl(parent)
{ }

Terrix_tiled_map_service_layer_impl::~Terrix_tiled_map_service_layer_impl()
{
    end_background_work();
}

SpatialReference Terrix_tiled_map_service_layer_impl::spatial_reference() const
{
    return is_initialized() ? m_service_info.spatialReference() : SpatialReference();
}

double Terrix_tiled_map_service_layer_impl::map_resolution() const
{
    return is_initialized() && map() != nullptr ? Layer_impl::map_resolution() : 0.0;
}

LayerLegendInfoCollection Terrix_tiled_map_service_layer_impl::legend_infos() const
{
    // The cache is filled on the first call; the layer itself is not changed.
    return const_cast<Terrix_tiled_map_service_layer_impl*>(this)->query_legend(url(), {});
}

MapServiceInfo Terrix_tiled_map_service_layer_impl::map_service_info() const
{
    return m_service_info;
}

void Terrix_tiled_map_service_layer_impl::internal_init()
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

void Terrix_tiled_map_service_layer_impl::fail(const QString& message)
{
    set_status(LayerStatusErrored);
    emit layer_create_error(message);
}

void Terrix_tiled_map_service_layer_impl::on_receive_connect_response(const Connect_message& message)
{
    // Only the answer to this layer's own description request.
    if (status() != LayerStatusInitializing)
        return;
    const QString reply = QString::fromUtf8(message.response);
    apply_service_info(reply);
    if (status() == LayerStatusErrored)
        return;
    disconnect(this, &Tiled_map_service_layer_impl::request_tile_async, this,
        &Terrix_tiled_map_service_layer_impl::on_request_tile_async);
    disconnect(this, &Tiled_map_service_layer_impl::cancel_tile_async, this,
        &Terrix_tiled_map_service_layer_impl::on_cancel_tile_async);
    // A reply that is no JSON object, or an empty one, describes nothing.
    QVariantMap members;
    if (!json_to_variant_map(members, reply) || members.isEmpty())
        return fail(QStringLiteral("Layer could not obtain service info."));
    m_service_info = MapServiceInfo::fromJson(reply, url());
    connect(this, &Tiled_map_service_layer_impl::request_tile_async, this,
        &Terrix_tiled_map_service_layer_impl::on_request_tile_async);
    connect(this, &Tiled_map_service_layer_impl::cancel_tile_async, this,
        &Terrix_tiled_map_service_layer_impl::on_cancel_tile_async);
    if (m_service_info.spatialReference().isEmpty())
        return fail(QStringLiteral("Layer does not have a valid spatial reference."));
    if (m_service_info.fullExtent().isEmpty())
        return fail(QStringLiteral("Layer does not have a valid full extent."));
    const TileInfo info = m_service_info.tileInfo();
    // A level list of any length or of unreadable numbers is no tiling
    // scheme either.
    if (info.isEmpty() || !is_usable_tiling_scheme(info))
        return fail(QStringLiteral("Layer does not have a valid tile information."));
    adopt_tile_info(info);
    // Taken afresh: initialising again must not repeat the levels.
    QList<double> resolutions;
    for (const LOD& level : info.lods())
        resolutions.append(level.resolution());
    set_resolutions(resolutions);
    set_initial_extent(m_service_info.initialExtent());
    set_full_extent(m_service_info.fullExtent());
    set_default_spatial_reference(m_service_info.spatialReference());
    set_service_scale_range(m_service_info.minScale(), m_service_info.maxScale());
    disconnect(this, &Tiled_map_service_layer_impl::no_data_tile_etag_ready, this,
        &Terrix_tiled_map_service_layer_impl::on_no_data_tile_etag_ready);
    connect(this, &Tiled_map_service_layer_impl::no_data_tile_etag_ready, this,
        &Terrix_tiled_map_service_layer_impl::on_no_data_tile_etag_ready);
    Tile_request_message blank = tile_message(state_request, -1, 0, 0);
    blank.etag_request = true;
    emit signal_tile_request(blank);
}

void Terrix_tiled_map_service_layer_impl::on_no_data_tile_etag_ready()
{
    if (status() != LayerStatusInitializing)
        return;
    const Tile_request_message blank = no_data_tile_message();
    if (marks_no_data_etag(blank.data))
        set_no_data_etag(blank.etag);
    set_status(LayerStatusInitialized);
    set_hide_no_data_tiles(map_hides_no_data_tiles());
    initialize_native_layer();
    emit layer_create_complete();
}

Tile_request_message Terrix_tiled_map_service_layer_impl::tile_message(int state, int level, int row, int col) const
{
    Tile_request_message message;
    message.url = url();
    message.state = state;
    message.kind = kind_service_tile;
    message.requester_id = layer_id();
    message.level = level;
    message.row = row;
    message.column = col;
    message.credentials = credentials();
    return message;
}

void Terrix_tiled_map_service_layer_impl::on_request_tile_async(int level, int col, int row)
{
    if (!is_initialized())
        return;
    // A tile outside the scheme: the engine hears at once that there is none.
    if (!tile_in_scheme(level, col, row)) {
        answer_tile(level, col, row, QByteArray(), 1);
        return;
    }
    // A tile already on its way is not asked for again; its answer answers
    // both requests.
    if (add_pending_tile(tile_key(level, col, row)))
        emit signal_tile_request(tile_message(state_request, level, row, col));
}

void Terrix_tiled_map_service_layer_impl::on_cancel_tile_async(int level, int col, int row)
{
    if (!is_initialized())
        return;
    const QString key = tile_key(level, col, row);
    emit signal_tile_request(tile_message(state_cancel, level, row, col));
    // The engine gets its empty tile at once, counted for every request
    // that waited; a late answer is handed on but not counted again.
    const int requests = take_pending_tile(key);
    if (requests > 0)
        answer_tile(level, col, row, QByteArray(), requests);
}

} // namespace VexaRuntimeQt
