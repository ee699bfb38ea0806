/*
 * Takes a WMS layer from its capabilities request to its picture requests. internal_init sends
 * GetCapabilities out as a signal, and the reply comes back through on_receive_connect_response;
 * read_capabilities then stores the version, CRS list, extent and layer tree before it sets up the
 * engine's image layer. From then on on_request_image turns a wanted view into a GetMap message
 * built from that state. m_version and m_crs together decide the axis order of that request, and a
 * change of the map's spatial reference may replace m_crs.
 */
#include "layers/Wms_dynamic_map_service_layer_impl.h"

#include "core/failure_text.h"
#include "core/guarded_call.h"
#include "layers/WmsLayerInfo.h"
#include "layers/Wms_layer_info_impl.h"
#include "layers/Wms_layer_info_internal_impl.h"
#include "layers/wms_crs.h"

#include "core/ServiceError.h"
#include "core/variant_to_json.h"
#include "map/LayerLegendInfoCollection.h"
#include "map/LayerType.h"
#include "vocabulary/latin1_literal.h"

#include "common/errors/Exception.h"
#include "hal/device/display_dpi.h"
#include "map_renderer/tiles/Service_image_layer.h"

#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace VexaRuntimeQt {

namespace {

// Serves both as the version asked for and as the one whose GetMap names its coordinate system
// CRS.
constexpr QLatin1String version_1_3_0 { "1.3.0"_latin1 };

// Whether a CRS id stands for the map's id: any spelling of Web Mercator
// for a Web Mercator map.
bool matches_map(int crs_wkid, int map_wkid)
{
    if (crs_wkid == map_wkid)
        return true;
    // The aliases count only for map id 3857: a service's 102113 fits a 3857 map, but a service's
    // 3857 does not fit a map id of 102113.
    return map_wkid == 3857 && (crs_wkid == 3785 || crs_wkid == 102100 || crs_wkid == 102113);
}

} // namespace

Wms_dynamic_map_service_layer_impl::Wms_dynamic_map_service_layer_impl(QObject* parent)
    : Dynamic_layer_impl(parent)
{
    set_layer_type(LayerTypeWmsDynamicMapService);
}

Wms_dynamic_map_service_layer_impl::~Wms_dynamic_map_service_layer_impl() = default;

void Wms_dynamic_map_service_layer_impl::internal_init()
{
    if (!get_layer())
        setup_native_layer();
    ensure_dispatcher();
    if (status() != LayerStatusUninitialized) {
        emit layer_create_error(QStringLiteral("Layer already initialized"));
        return;
    }
    // Set before the message goes out, so that a repeated call is turned away while the reply is
    // still awaited.
    set_status(LayerStatusInitializing);
    // The URL's own items stay first, in their order.
    QUrl capabilities_url(url(), QUrl::TolerantMode);
    // A service may answer in another version than the one asked for; later requests follow the
    // version its document states.
    add_query_item(capabilities_url, QStringLiteral("VERSION"), QString(version_1_3_0));
    add_query_item(capabilities_url, QStringLiteral("SERVICE"), QStringLiteral("WMS"));
    add_query_item(capabilities_url, QStringLiteral("REQUEST"), QStringLiteral("GetCapabilities"));
    Connect_message message(layer_id(), capabilities_url, credentials(), 1, QByteArray(), QString());
    // An OGC service, not a REST one: no "f=json" in its query, no form POST.
    message.rest_request = false;
    emit signal_connect_message(message);
}

void Wms_dynamic_map_service_layer_impl::fail(const QString& message)
{
    // The status changes before the signal, so a directly connected slot that asks for it already
    // sees the error.
    set_status(LayerStatusErrored);
    emit layer_create_error(message);
}

void Wms_dynamic_map_service_layer_impl::on_receive_connect_response(const Connect_message& message)
{
    // A failure while the reply is read ends in fail, so the layer does not stay in the
    // initializing status.
    guarded(
        [&] { read_capabilities(QString::fromUtf8(message.response)); }, [this](const char*) { fail(failure_text()); });
}

void Wms_dynamic_map_service_layer_impl::read_capabilities(const QString& reply)
{
    m_capabilities = Wms_capabilities();
    // A reply that opens like JSON may be a service error, whose own text is then reported. JSON
    // that holds no error falls through to the XML reader, finds no Layer there and ends in the
    // general message below.
    if (reply.startsWith(QLatin1Char('{')) || reply.startsWith(QLatin1Char('['))) {
        ServiceError error;
        error.fromJson(reply);
        if (!error.isEmpty())
            return fail(error.message());
    }
    // The reader keeps its stacks and its root from one read to the next. With an old root in
    // place, the first Layer of a new document would not become the root, so each reply gets a
    // fresh reader.
    m_reader = Wms_capabilities_reader();
    m_reader.read(reply);
    m_capabilities = m_reader.capabilities();
    // An empty, failed or non-XML reply, or a document without a Layer,
    // leaves nothing to draw: that is an error, not a layer in status 2.
    if (is_empty_layer(m_capabilities.root()))
        return fail(QStringLiteral("Layer could not obtain service info."));
    m_version = m_capabilities.version();
    m_service_crs_list = m_capabilities.crs_list();
    set_default_spatial_reference(m_capabilities.spatial_reference());
    const Envelope extent = m_capabilities.default_extent();
    set_full_extent(extent);
    set_initial_extent(extent);
    // Until the map reports a spatial reference of its own, requests use the CRS of the default
    // box.
    m_crs = m_capabilities.default_bounding_box().crs;
    int counter = 0;
    m_layer_infos = { build_layer_info(m_capabilities.root(), counter) };
    // Needs the extent and spatial reference set above, and comes before the status and the
    // signal, so that listeners find the engine layer already set up.
    initialize_native_layer();
    set_status(LayerStatusInitialized);
    emit layer_create_complete();
}

void Wms_dynamic_map_service_layer_impl::initialize_native_layer()
{
    const auto layer = image_layer();
    if (!layer)
        return;
    const Envelope extent = full_extent();
    const SpatialReference reference = spatial_reference();
    // The corners are sorted because the engine gets them as min x, min y, max x, max y: an
    // envelope with x from 10 to -10 goes in as -10 and 10.
    const double bounds[4] { std::min(extent.xMin(), extent.xMax()), std::min(extent.yMin(), extent.yMax()),
        std::max(extent.xMin(), extent.xMax()), std::max(extent.yMin(), extent.yMax()) };
    const std::vector<std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference>> supported {
        reference.get_spatial_reference()
    };
    layer->initialize(reference.get_spatial_reference(), bounds, &supported, false);
    apply_scale_range(map_service_info().minScale(), map_service_info().maxScale());
    refresh();
}

WmsLayerInfo* Wms_dynamic_map_service_layer_impl::build_layer_info(
    const std::shared_ptr<Wms_layer_info_internal_impl>& record, int& counter)
{
    // Pre-order without recursion: a document may nest Layers very deep.
    struct Pending
    {
        // Borrowed pointer: the record tree is held by m_capabilities, which does not change
        // during the walk.
        const Wms_layer_info_internal_impl* record;
        Wms_layer_info_impl* parent;
    };
    WmsLayerInfo* root = nullptr;
    std::vector<Pending> pending { { record.get(), nullptr } };
    std::vector<std::pair<Wms_layer_info_impl*, QList<WmsLayerInfo*>>> children;
    // Maps a parent to its position in children. A position stays valid when the vector grows,
    // where a pointer to an entry would not.
    QHash<Wms_layer_info_impl*, int> child_lists;
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        auto* impl = new Wms_layer_info_impl();
        auto* info = new WmsLayerInfo(impl, this);
        if (next.record) {
            impl->set_name(next.record->name());
            impl->set_legend_url(next.record->legend_url());
        }
        // Ids count in document order, parents before children: a root with A (holding A1) and B
        // gives root 0, A 1, A1 2 and B 3.
        impl->set_layer_id(counter++);
        impl->set_visible(true);
        if (next.parent)
            children[child_lists.value(next.parent)].second.append(info);
        else
            root = info;
        if (!next.record || next.record->sub_layers().isEmpty())
            continue;
        child_lists.insert(impl, int(children.size()));
        children.emplace_back(impl, QList<WmsLayerInfo*>());
        const auto& subs = next.record->sub_layers();
        // Pushed last to first, since the stack hands back the latest entry first; this keeps both
        // the ids and the child lists in document order.
        for (auto it = subs.crbegin(); it != subs.crend(); ++it)
            pending.push_back({ it->get(), impl });
    }
    // The lists are handed over only now because a child joins its parent's list when it is
    // popped, so none is known to be complete before the walk ends.
    for (const auto& entry : children)
        entry.first->set_wms_sub_layers(entry.second);
    return root;
}

QStringList Wms_dynamic_map_service_layer_impl::visible_layer_names() const
{
    QStringList names;
    std::vector<const WmsLayerInfo*> pending;
    // Pushed in reverse so that names come out in document order. The order shows in the picture:
    // GetMap draws the first name in LAYERS at the bottom.
    for (auto it = m_layer_infos.crbegin(); it != m_layer_infos.crend(); ++it)
        if (*it)
            pending.push_back(*it);
    while (!pending.empty()) {
        const WmsLayerInfo* info = pending.back();
        pending.pop_back();
        // A visible layer with a name stands for its whole subtree, so its children are not listed
        // as well. A layer without a name cannot be requested, and the walk goes on to its
        // children: an unnamed root over A and B gives A,B.
        if (info->isVisible() && !info->name().isEmpty()) {
            names.append(info->name());
            continue;
        }
        const QList<WmsLayerInfo*> subs = info->subLayers();
        for (auto it = subs.crbegin(); it != subs.crend(); ++it)
            if (*it)
                pending.push_back(*it);
    }
    return names;
}

QString Wms_dynamic_map_service_layer_impl::legend_json() const
{
    const auto entry = [this](const WmsLayerInfo* info) {
        QVariantList legend;
        // A layer without a legend URL still gets its entry, with an empty legend list.
        if (!info->legendUrl().isEmpty())
            legend.append(QVariantMap { { QStringLiteral("url"), info->legendUrl() },
                { QStringLiteral("contentType"), QStringLiteral("image/png") } });
        // The scale limits are those of the whole map layer, so they are the same in each entry.
        return QVariantMap { { QStringLiteral("layerId"), info->layerId() },
            { QStringLiteral("layerName"), info->name() }, { QStringLiteral("layerType"), QStringLiteral("WMS Layer") },
            { QStringLiteral("minScale"), min_scale() }, { QStringLiteral("maxScale"), max_scale() },
            { QStringLiteral("legend"), legend } };
    };
    QVariantList layers;
    for (const WmsLayerInfo* top : m_layer_infos) {
        if (!top)
            continue;
        layers.append(entry(top));
        // Entries cover the top layers and their direct children, in one flat list; deeper layers
        // are not walked.
        for (const WmsLayerInfo* sub : top->subLayers())
            if (sub)
                layers.append(entry(sub));
    }
    return variant_map_to_json(QVariantMap { { QStringLiteral("layers"), layers } });
}

LayerLegendInfoCollection Wms_dynamic_map_service_layer_impl::legend_infos() const
{
    LayerLegendInfoCollection collection;
    // When building or reading the JSON fails, the collection is read again from an empty text in
    // place of what the failed attempt left.
    if (!guarded([&] { collection.fromJson(legend_json(), QString()); }, report_nothing))
        collection.fromJson(QString(), QString());
    return collection;
}

void Wms_dynamic_map_service_layer_impl::on_spatial_reference_status(int status)
{
    if (status != 2)
        return;
    const SpatialReference reference = current_spatial_reference();
    const int map_wkid = reference.isEmpty() ? -1 : reference.latestWkid();
    // The first fitting entry wins and is kept in the service's own spelling: for a 3857 map, a
    // listed EPSG:102100 is sent back as EPSG:102100.
    for (const QString& crs : qAsConst(m_service_crs_list)) {
        if (matches_map(wms_wkid_from_crs(crs), map_wkid)) {
            m_crs = crs;
            return;
        }
    }
    // No listed CRS fits, so the name is formed from the map's reference alone.
    m_crs = wms_crs_for_spatial_reference(reference, QStringList());
}

QHash<QString, QString> Wms_dynamic_map_service_layer_impl::get_map_query(
    int width, int height, const Envelope& request_extent) const
{
    QHash<QString, QString> items;
    if (!m_version.isEmpty())
        items.insert(QStringLiteral("VERSION"), m_version);
    items.insert(QStringLiteral("SERVICE"), QStringLiteral("WMS"));
    items.insert(QStringLiteral("REQUEST"), QStringLiteral("GetMap"));
    const QStringList names = visible_layer_names();
    items.insert(QStringLiteral("LAYERS"), names.join(QLatin1Char(',')));
    // WMS 1.3.0 renamed SRS to CRS; any other version, or none, gets the older name.
    items.insert(m_version == version_1_3_0 ? QStringLiteral("CRS") : QStringLiteral("SRS"), m_crs);
    // Expects the extent in x/y order and swaps it here itself. For EPSG:4326 in 1.3.0, x 5 to 15
    // and y 50 to 60 are sent as 50,5,60,15.
    const Envelope sent = wms_crs_needs_axis_swap(m_version, m_crs) ? wms_swap_axes(request_extent) : request_extent;
    // The f format keeps large coordinates free of an exponent: 20037508.34 goes out as plain
    // decimals, where g would write 2.00375e+07.
    items.insert(QStringLiteral("BBOX"),
        QStringLiteral("%1,%2,%3,%4")
            .arg(sent.xMin(), 0, 'f', -1)
            .arg(sent.yMin(), 0, 'f', -1)
            .arg(sent.xMax(), 0, 'f', -1)
            .arg(sent.yMax(), 0, 'f', -1));
    items.insert(QStringLiteral("WIDTH"), QString::number(width));
    items.insert(QStringLiteral("HEIGHT"), QString::number(height));
    items.insert(QStringLiteral("TRANSPARENT"), QStringLiteral("TRUE"));
    // One empty style per name, which asks for each layer's default: three names give two commas.
    // The max keeps the count from becoming -1 when no layer is visible.
    items.insert(QStringLiteral("STYLES"), QString(std::max(0, int(names.size()) - 1), QLatin1Char(',')));
    items.insert(QStringLiteral("FORMAT"), QStringLiteral("image/png"));
    if (const auto layer = image_layer()) {
        // Not a parameter of the WMS standard; it is sent only when the engine layer gives a
        // positive value.
        const double dpi = double(layer->effective_dpi(Vexa_runtimecore::HAL::display_dpi()));
        if (dpi > 0)
            items.insert(QStringLiteral("dpi"), QString::number(dpi, 'g', 6));
    }
    return items;
}

void Wms_dynamic_map_service_layer_impl::on_request_image(
    int width, int height, double xmin, double ymin, double xmax, double ymax)
{
    emit layer_progress(0);
    const Envelope extent = request_extent(xmin, ymin, xmax, ymax);
    Tile_request_message message;
    message.url = url();
    message.requester_id = layer_id();
    message.credentials = credentials();
    message.level = 0;
    message.row = 0;
    message.column = 0;
    message.extent = wms_crs_needs_axis_swap(m_version, m_crs) ? wms_swap_axes(extent) : extent;
    // The picture goes where the map has the view, in its own axis order.
    message.second_extent = extent;
    // Remembers the extent as sent, after any axis swap, not the x/y one.
    set_last_request_extent(message.extent);
    // Gets the unswapped extent, because get_map_query does its own swap; passing message.extent
    // would swap the axes twice and so undo it.
    message.query = get_map_query(width, height, extent);
    message.state = 1;
    message.kind = 4;
    emit signal_tile_request(message);
}

} // namespace VexaRuntimeQt
