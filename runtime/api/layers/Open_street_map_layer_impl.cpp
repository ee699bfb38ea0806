/*
 * Feeds an engine tile layer from numbered map tiles on a list of interchangeable web servers. The
 * constructors or set_tile_server_info fix the servers and zoom range, and initialize_native_layer
 * builds the tiling scheme from that range and connects the engine's request and cancel signals. A
 * request becomes a message with a full URL, sent through signal_tile_request, while the pending
 * tiles, keyed by tile_key, tie a later cancel to it. The zoom range has to be settled before
 * initialisation.
 */
#include "layers/Open_street_map_layer_impl.h"

#include "layers/open_street_map_levels.h"
#include "layers/tile_request_states.h"
#include "map/LayerType.h"
#include "geometry/Spatial_reference_impl.h"

#include <QUrl>

#include <cstdint>
#include <vector>

namespace VexaRuntimeQt {

namespace {

using namespace tile_requests;

// Half the equator's length in metres, pi times 6378137: the web mercator world is a square
// between these two values. At zoom 0 one 256-pixel tile spans all 40075016.69 metres, about
// 156543.03 metres a pixel.
constexpr double min_coordinate = -20037508.34278;
constexpr double max_coordinate = 20037508.34278;
constexpr int tile_size = 256;
constexpr int tiling_dpi = 96;
constexpr int web_mercator_wkid = 102100;

} // namespace

QStringList Open_street_map_layer_impl::default_tile_server_urls()
{
    return { QStringLiteral("https://a.tile.openstreetmap.org"), QStringLiteral("https://b.tile.openstreetmap.org"),
        QStringLiteral("https://c.tile.openstreetmap.org") };
}

Open_street_map_layer_impl::Open_street_map_layer_impl()
    : Open_street_map_layer_impl(
        default_tile_server_urls(), 0, 18, QStringLiteral("\u00a9 OpenStreetMap contributors"))
{ }

Open_street_map_layer_impl::Open_street_map_layer_impl(
    const QStringList& tile_server_urls, int min_zoom_level, int max_zoom_level, const QString& attribution_text)
    : m_tile_server_urls(tile_server_urls)
    , m_min_zoom_level(min_zoom_level)
    , m_max_zoom_level(max_zoom_level)
    , m_attribution_text(attribution_text)
    , m_spatial_reference(web_mercator_wkid)
{
    set_layer_type(LayerTypeOpenStreetMap);
    set_full_extent(Envelope(min_coordinate, min_coordinate, max_coordinate, max_coordinate, m_spatial_reference));
    clamp_zoom_levels();
}

Open_street_map_layer_impl::~Open_street_map_layer_impl()
{
    end_background_work();
}

SpatialReference Open_street_map_layer_impl::spatial_reference() const
{
    return m_spatial_reference;
}

LayerLegendInfoCollection Open_street_map_layer_impl::legend_infos() const
{
    return LayerLegendInfoCollection();
}

void Open_street_map_layer_impl::set_service_url(const QString&) { }

QString Open_street_map_layer_impl::tile_key(int level, int col, int row) const
{
    // The sum is widened because the level comes from the engine and is made into a key before its
    // range is checked. With a minimum zoom of 3, level 2, column 17 and row 11 give
    // "/5/17/11.png".
    return QLatin1Char('/') + QString::number(qint64(m_min_zoom_level) + level) + QLatin1Char('/')
        + QString::number(col) + QLatin1Char('/') + QString::number(row) + QStringLiteral(".png");
}

QStringList Open_street_map_layer_impl::tile_server_urls() const
{
    return m_tile_server_urls;
}

int Open_street_map_layer_impl::min_zoom_level() const
{
    return m_min_zoom_level;
}

int Open_street_map_layer_impl::max_zoom_level() const
{
    return m_max_zoom_level;
}

QString Open_street_map_layer_impl::attribution_text() const
{
    return m_attribution_text;
}

void Open_street_map_layer_impl::set_tile_server_info(
    const QStringList& tile_server_urls, int min_zoom_level, int max_zoom_level, const QString& attribution_text)
{
    const int current = status();
    if (current == LayerStatusInitializing || current == LayerStatusInitialized)
        return;
    m_tile_server_urls = tile_server_urls;
    m_min_zoom_level = min_zoom_level;
    m_max_zoom_level = max_zoom_level;
    m_attribution_text = attribution_text;
    clamp_zoom_levels();
}

void Open_street_map_layer_impl::set_key(const QString& key)
{
    for (QString& server : m_tile_server_urls) {
        // A replaced placeholder is gone, so a second key reaches only URLs set since by
        // set_tile_server_info.
        if (server.contains(QLatin1String("{KEY}"))) {
            server.replace(QLatin1String("{KEY}"), key);
            // Kept for loggable_url; an empty key is left out because it would match at every
            // position of the text.
            if (!key.isEmpty() && !m_keys.contains(key))
                m_keys.append(key);
        }
    }
}

void Open_street_map_layer_impl::refresh()
{
    refresh_tiles();
}

void Open_street_map_layer_impl::clamp_zoom_levels()
{
    // A bound outside the level table falls back by itself: -1 becomes 0 as minimum and 18 as
    // maximum. Two valid bounds in the wrong order, such as 10 and 4, are exchanged to 4 and 10.
    if (m_min_zoom_level < 0 || m_min_zoom_level >= open_street_map_level_count)
        m_min_zoom_level = 0;
    if (m_max_zoom_level < 0 || m_max_zoom_level >= open_street_map_level_count)
        m_max_zoom_level = 18;
    if (m_max_zoom_level < m_min_zoom_level)
        std::swap(m_min_zoom_level, m_max_zoom_level);
}

void Open_street_map_layer_impl::initialize_native_layer()
{
    ensure_dispatcher();
    // The end pointer lies one past the maximum zoom, so both ends are included: zoom 3 to 5 gives
    // three scales, and engine level 0 is zoom 3. Scales and resolutions must cover the same
    // range.
    const std::vector<double> scales(
        open_street_map_scales + m_min_zoom_level, open_street_map_scales + m_max_zoom_level + 1);
    const std::vector<double> resolutions(
        open_street_map_resolutions + m_min_zoom_level, open_street_map_resolutions + m_max_zoom_level + 1);
    install_tiling_scheme(m_spatial_reference.get_impl() ? m_spatial_reference.get_impl()->get_spatial_reference()
                                                         : nullptr,
        min_coordinate, max_coordinate,
        Envelope(min_coordinate, min_coordinate, max_coordinate, max_coordinate, m_spatial_reference), scales,
        resolutions, tiling_dpi, tile_size, tile_size);
    // Dropping the connections first keeps a repeated initialisation from handling each request
    // twice.
    disconnect(this, &Tiled_map_service_layer_impl::request_tile_async, this,
        &Open_street_map_layer_impl::on_request_tile_async);
    disconnect(this, &Tiled_map_service_layer_impl::cancel_tile_async, this,
        &Open_street_map_layer_impl::on_cancel_tile_async);
    connect(this, &Tiled_map_service_layer_impl::request_tile_async, this,
        &Open_street_map_layer_impl::on_request_tile_async);
    connect(this, &Tiled_map_service_layer_impl::cancel_tile_async, this,
        &Open_street_map_layer_impl::on_cancel_tile_async);
}

QString Open_street_map_layer_impl::next_tile_server_url()
{
    const int count = m_tile_server_urls.size();
    if (count == 0)
        return QString();
    // The counter goes back to 0 once it has passed the list, and the remainder below keeps the
    // index in range even if another thread advances it in between. With three servers the turns
    // are 0, 1, 2, 0.
    if (m_next_server >= count)
        m_next_server = 0;
    const int index = m_next_server.fetch_add(1) % count;
    return m_tile_server_urls.at(index);
}

void Open_street_map_layer_impl::on_request_tile_async(int level, int col, int row)
{
    if (!is_initialized())
        return;
    // The key leaves out the server, so a repeated request has the same key whichever server is
    // next in turn.
    const QString key = tile_key(level, col, row);
    const QString server = next_tile_server_url();
    // No server, or a tile outside the scheme: the engine hears at once
    // that there is none.
    if (server.isEmpty() || !tile_in_scheme(level, col, row)) {
        // This request was never entered as pending, so just one answer is due.
        answer_tile(level, col, row, QByteArray(), 1);
        return;
    }
    // Registered before the message goes out, so that a quick reply or cancel finds the entry.
    if (!add_pending_tile(key))
        return;
    Tile_request_message message;
    message.url = server + key;
    message.state = state_request;
    message.kind = kind_url_tile;
    message.requester_id = layer_id();
    // The message keeps the engine's level number, while the URL carries the zoom level.
    message.level = level;
    message.row = row;
    message.column = col;
    emit signal_tile_request(message);
}

void Open_street_map_layer_impl::on_cancel_tile_async(int level, int col, int row)
{
    if (!is_initialized())
        return;
    Tile_request_message message;
    message.state = state_cancel;
    message.kind = kind_url_tile;
    message.requester_id = layer_id();
    message.level = level;
    message.row = row;
    message.column = col;
    emit signal_tile_request(message);
    // The count taken may cover several requests for one tile, and answer_tile settles them
    // together with empty data; zero means there is nobody to answer.
    const int requests = take_pending_tile(tile_key(level, col, row));
    if (requests > 0)
        answer_tile(level, col, row, QByteArray(), requests);
}

QString Open_street_map_layer_impl::loggable_url(const QString& url) const
{
    QString text = Tiled_map_service_layer_impl::loggable_url(url);
    for (const QString& key : m_keys)
        text.replace(key, QStringLiteral("<key>"));
    return text;
}

} // namespace VexaRuntimeQt
