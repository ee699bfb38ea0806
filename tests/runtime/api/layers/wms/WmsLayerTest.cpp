// The WMS layer without network: capabilities fed as the dispatcher would,
// the layer infos and the legend built from them, the GetMap items of
// engine requests, the replies that leave nothing to draw and hostile
// documents.

#include "Wms_service.h"

#include "layers/WmsDynamicMapServiceLayer.h"
#include "layers/WmsLayerInfo.h"
#include "layers/Wms_capabilities_reader.h"
#include "layers/Wms_layer_info_internal_impl.h"

#include "map/LayerLegendInfo.h"
#include "map/LayerLegendInfoCollection.h"
#include "map/LayerType.h"
#include "map/LegendItemInfo.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;
using test::Wms_impl;

namespace {

// Holds a layer with its test implementation and an error spy. The declaration order matters: the
// implementation comes first, then the layer that takes it, and the spy is connected before the
// constructor feeds the capabilities, so errors from that reading are caught.
struct Wms_layer
{
    explicit Wms_layer(const QByteArray& capabilities = QByteArray(),
        const QString& url = QStringLiteral("http://127.0.0.1:9/wms?map=a"))
        : impl(new Wms_impl())
        , layer(impl, nullptr)
        , errors(impl, &Layer_impl::layer_create_error)
    {
        // The default URL has a query part of its own, which the GetMap test expects to find
        // unchanged in the message.
        impl->set_url(url);
        // A null array means no answer yet. An empty one is not null and would be fed as a reply.
        if (!capabilities.isNull())
            test::answer(impl, capabilities);
    }
    // Requests a picture as the engine would and returns the query of the newest recorded message.
    // The record is never cleared, so if a second call sent nothing, the query of the call before
    // would come back; with no message at all the hash is empty.
    QHash<QString, QString> get_map(
        double xmin, double ymin, double xmax, double ymax, int width = 400, int height = 200)
    {
        impl->on_request_image(width, height, xmin, ymin, xmax, ymax);
        return impl->requests.isEmpty() ? QHash<QString, QString>() : impl->requests.last().query;
    }
    Wms_impl* impl;
    WmsDynamicMapServiceLayer layer;
    QSignalSpy errors;
};

// A 1.3.0 document of nested Layer elements given as "name(child,child)".
QByteArray document_of(const QString& layers, const QString& crs = QStringLiteral("EPSG:3857"))
{
    QString xml = QStringLiteral("<WMS_Capabilities version=\"1.3.0\" xmlns=\"http://www.opengis.net/wms\" "
                                 "xmlns:xlink=\"http://www.w3.org/1999/xlink\"><Capability>");
    QString name;
    bool root = true;
    // Opens a Layer for the name collected so far and leaves it open; whoever calls it adds the
    // closing tag. For "_(a,b)" the bracket opens the root, the comma opens and closes a, and the
    // final bracket opens and closes b before it closes the root.
    const auto flush = [&] {
        xml += QStringLiteral("<Layer>");
        // An underscore stands for a layer without a Name element, which a plain empty name could
        // not express in the notation.
        if (!name.isEmpty() && name != QLatin1String("_"))
            xml += QStringLiteral("<Name>%1</Name>").arg(name);
        // A name starting with a capital L also gets a style with a legend picture named after it;
        // the legend test relies on this.
        if (name.startsWith(QLatin1Char('L')))
            xml += QStringLiteral("<Style><LegendURL><OnlineResource xlink:href=\"http://127.0.0.1/%1.png\"/>"
                                  "</LegendURL></Style>")
                       .arg(name);
        // Only the outermost layer gets the CRS and the box; the layers within it have none of
        // their own and depend on inheriting them.
        if (root)
            xml += QStringLiteral(
                "<CRS>%1</CRS><BoundingBox CRS=\"%1\" minx=\"0\" miny=\"0\" maxx=\"100\" maxy=\"50\"/>")
                       .arg(crs);
        root = false;
        name.clear();
    };
    for (const QChar c : layers) {
        if (c == QLatin1Char('(')) {
            flush();
        } else if (c == QLatin1Char(',') || c == QLatin1Char(')')) {
            // After a closing bracket the name is empty, so the comma in "_(a(b,c),d)" that
            // follows it opens nothing. Without this test it would add a nameless layer. The comma
            // operator keeps both actions under the one condition.
            if (!name.isEmpty())
                flush(), xml += QStringLiteral("</Layer>");
            if (c == QLatin1Char(')'))
                xml += QStringLiteral("</Layer>");
        } else {
            name += c;
        }
    }
    // A name that ends the text, as in the plain document "a", has no delimiter after it and is
    // written here.
    if (!name.isEmpty())
        flush(), xml += QStringLiteral("</Layer>");
    return (xml + QStringLiteral("</Capability></WMS_Capabilities>")).toUtf8();
}

// Walks the infos depth first and lists each as "name:id" before its children, so the strings show
// the nesting order and the numbering together.
QStringList ids_in_pre_order(const QList<WmsLayerInfo*>& infos)
{
    QStringList ids;
    for (const WmsLayerInfo* info : infos) {
        ids << QStringLiteral("%1:%2").arg(info->name()).arg(info->layerId());
        ids << ids_in_pre_order(info->subLayers());
    }
    return ids;
}

} // namespace

TEST(WmsLayerTest, InfosNumberTheLayersInPreOrder)
{
    Wms_layer wms(document_of("World(roads,rivers)"));
    ASSERT_EQ(wms.layer.status(), LayerStatusInitialized);
    EXPECT_EQ(wms.layer.layerType(), LayerTypeWmsDynamicMapService);
    ASSERT_EQ(wms.impl->layer_infos().size(), 1);
    EXPECT_EQ(ids_in_pre_order(wms.impl->layer_infos()), QStringList({ "World:0", "roads:1", "rivers:2" }));
    const WmsLayerInfo* root = wms.impl->layer_infos().first();
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->parent(), wms.impl);

    // The nameless root still takes id 0 and shows up as ":0": ids count every layer, not just the
    // named ones.
    Wms_layer nameless(document_of("_(a(b,c))"));
    EXPECT_EQ(ids_in_pre_order(nameless.impl->layer_infos()), QStringList({ ":0", "a:1", "b:2", "c:3" }));
}

// LAYERS keeps the document's order, the first drawn at the bottom, and a
// named parent stands for its children: sorting the names or listing the
// children beside their parent would stack the service's layers wrongly and
// draw the children twice.
TEST(WmsLayerTest, LayersKeepTheDocumentOrderAndNameAParentOnce)
{
    // Nameless layers are passed through to their children, named ones end the descent. In
    // "_(_(b,c),d(e))" the inner nameless layer gives b and c, while d stands for e, hence
    // "b,c,d". STYLES has one empty entry per layer, so three layers need two commas. Equal names
    // are not merged.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases {
        { "World(roads,rivers)", "World", "" },
        { "_(roads,rivers)", "roads,rivers", "," },
        { "_(b,a)", "b,a", "," },
        { "_(Zeta,alpha)", "Zeta,alpha", "," },
        { "_(same,same)", "same,same", "," },
        { "_(a(b,c),d)", "a,d", "," },
        { "_(_(b,c),d(e))", "b,c,d", ",," },
        { "_(_,_)", "", "" },
    };
    for (const auto& [tree, layers, styles] : cases) {
        Wms_layer wms(document_of(QString::fromUtf8(tree)));
        const QHash<QString, QString> query = wms.get_map(0, 0, 100, 50);
        EXPECT_EQ(query.value("LAYERS"), QString::fromUtf8(layers)) << tree;
        EXPECT_EQ(query.value("STYLES"), QString::fromUtf8(styles)) << tree;
        // A hash answers an empty string for an absent key too, so with a single layer only this
        // line tells an empty STYLES item from one left out.
        EXPECT_TRUE(query.contains("STYLES")) << tree;
    }
    // A hidden named parent hands its turn to its children.
    Wms_layer wms(document_of("_(a(b,c),d)"));
    // The change is made after initialisation, so visibility has to be read when the request is
    // built. Hiding a does not hide b and c, which are now listed themselves in a's place.
    wms.impl->layer_infos().first()->subLayers().first()->setVisible(false);
    EXPECT_EQ(wms.get_map(0, 0, 100, 50).value("LAYERS"), "b,c,d");
}

TEST(WmsLayerTest, LegendListsTheTopLevelInfoAndItsDirectSubLayers)
{
    // Numbered in pre-order this is the root 0, La 1, Lb 2, c 3 and d 4. The legend goes one level
    // down from the root, so it has the root, La and d, and d keeps its id 4 although it is the
    // third entry.
    Wms_layer wms(document_of("_(La(Lb,c),d)"));
    // Set on the whole layer, the scale must turn up in every entry of the legend.
    wms.layer.setMinScale(50000);
    const QJsonObject legend = QJsonDocument::fromJson(wms.impl->legend_json().toUtf8()).object();
    const QJsonArray layers = legend.value("layers").toArray();
    ASSERT_EQ(layers.size(), 3);
    EXPECT_EQ(layers.at(0).toObject().value("layerId").toInt(), 0);
    EXPECT_EQ(layers.at(1).toObject().value("layerName").toString(), "La");
    EXPECT_EQ(layers.at(2).toObject().value("layerName").toString(), "d");
    EXPECT_EQ(layers.at(2).toObject().value("layerId").toInt(), 4);
    for (const QJsonValue& entry : layers) {
        EXPECT_EQ(entry.toObject().value("layerType").toString(), "WMS Layer");
        EXPECT_EQ(entry.toObject().value("minScale").toDouble(), 50000);
    }
    // The document gives no format for the legend picture, yet the entry names image/png.
    EXPECT_EQ(layers.at(1).toObject().value("legend").toArray(),
        QJsonArray({ QJsonObject { { "url", "http://127.0.0.1/La.png" }, { "contentType", "image/png" } } }));
    EXPECT_EQ(layers.at(2).toObject().value("legend").toArray(), QJsonArray());

    // Asked twice, to show that reading the legend neither uses it up nor adds its entries a
    // second time.
    const LayerLegendInfoCollection first = wms.layer.legend();
    const LayerLegendInfoCollection second = wms.layer.legend();
    ASSERT_EQ(first.layerLegendInfos().size(), 3);
    ASSERT_EQ(second.layerLegendInfos().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const LayerLegendInfo a = first.layerLegendInfos().at(i);
        const LayerLegendInfo b = second.layerLegendInfos().at(i);
        EXPECT_EQ(a.layerId(), b.layerId());
        EXPECT_EQ(a.layerName(), b.layerName());
        EXPECT_EQ(a.legendItems().size(), b.legendItems().size());
    }
    const QList<LegendItemInfo> items = first.layerLegendInfos().at(1).legendItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().url(), "http://127.0.0.1/La.png");
    EXPECT_TRUE(first.layerLegendInfos().at(2).legendItems().isEmpty());
}

TEST(WmsLayerTest, GetMapItemsOfEachVersion)
{
    // 1.3.0 in EPSG:4326: latitude first on the wire, the picture placed at
    // the map's longitude/latitude extent.
    Wms_layer latitude_first(test::wms_document("v130_epsg4326_latitude_first"));
    ASSERT_EQ(latitude_first.layer.status(), LayerStatusInitialized);
    EXPECT_EQ(latitude_first.layer.fullExtent().xMin(), -10);
    EXPECT_EQ(latitude_first.layer.fullExtent().yMax(), 60);
    // The extent is passed in the map's order, longitude first; the request's BBOX below has each
    // corner turned round.
    QHash<QString, QString> query = latitude_first.get_map(-10, 40, 20, 60, 300, 200);
    EXPECT_EQ(query.value("VERSION"), "1.3.0");
    EXPECT_EQ(query.value("CRS"), "EPSG:4326");
    EXPECT_FALSE(query.contains("SRS"));
    EXPECT_EQ(query.value("BBOX"), "40.000000,-10.000000,60.000000,20.000000");
    EXPECT_EQ(query.value("WIDTH"), "300");
    EXPECT_EQ(query.value("HEIGHT"), "200");
    EXPECT_EQ(query.value("TRANSPARENT"), "TRUE");
    EXPECT_EQ(query.value("FORMAT"), "image/png");
    EXPECT_EQ(query.value("SERVICE"), "WMS");
    EXPECT_EQ(query.value("REQUEST"), "GetMap");
    EXPECT_EQ(query.value("LAYERS"), "europe");
    // The value can depend on the machine, so it only has to be a positive number.
    EXPECT_TRUE(query.value("dpi").toDouble() > 0);
    const Tile_request_message& sent = latitude_first.impl->requests.last();
    EXPECT_EQ(sent.kind, 4);
    // The service's own URL is the whole address, so no path is added, unlike the image service's
    // "/exportImage".
    EXPECT_TRUE(sent.path.isEmpty());
    EXPECT_EQ(sent.url, "http://127.0.0.1:9/wms?map=a");
    // The message carries both orders: second_extent is the map's, with x from -10, while extent
    // is the one on the wire, with x from 40. Mixing them up would put a correct picture in the
    // wrong place.
    EXPECT_EQ(sent.second_extent.xMin(), -10);
    EXPECT_EQ(sent.second_extent.yMin(), 40);
    EXPECT_EQ(sent.extent.xMin(), 40);

    // Spatial-reference statuses other than 2 leave the CRS alone.
    Wms_layer web_mercator(test::wms_document("v130_web_mercator_box"));
    web_mercator.impl->on_spatial_reference_status(1);
    EXPECT_EQ(web_mercator.impl->crs(), "EPSG:3857");

    // 1.1.1 never swaps; CRS:84 keeps longitude first in 1.3.0.
    Wms_layer old(test::wms_document("v111_epsg4326_geographic"));
    query = old.get_map(-10, 40, 20, 60);
    EXPECT_EQ(query.value("VERSION"), "1.1.1");
    // The item's name changes with the version: SRS in 1.1.1, CRS in 1.3.0, and never both.
    EXPECT_EQ(query.value("SRS"), "EPSG:4326");
    EXPECT_FALSE(query.contains("CRS"));
    EXPECT_EQ(query.value("BBOX"), "-10.000000,40.000000,20.000000,60.000000");

    Wms_layer geographic(document_of("a", "CRS:84"));
    // The document's box ends at y = 50, yet 60 is sent: the request is not cut to the service's
    // extent.
    EXPECT_EQ(geographic.get_map(-10, 40, 20, 60).value("BBOX"), "-10.000000,40.000000,20.000000,60.000000");
}

TEST(WmsLayerTest, GetMapBeforeTheCapabilitiesGoesOutBare)
{
    Wms_layer wms;
    // No version is known yet, so the item is left out, and the CRS falls under the older name SRS
    // with an empty value. The layer must cope with this call instead of failing.
    const QHash<QString, QString> query = wms.get_map(1, 2, 3, 4);
    EXPECT_FALSE(query.contains("VERSION"));
    EXPECT_TRUE(query.contains("SRS"));
    EXPECT_EQ(query.value("SRS"), "");
    EXPECT_FALSE(query.contains("CRS"));
    EXPECT_TRUE(query.contains("LAYERS"));
    EXPECT_EQ(query.value("LAYERS"), "");
    EXPECT_EQ(query.value("STYLES"), "");
}

// Replies that leave nothing to draw end with an error, not in status 2.
TEST(WmsLayerTest, RepliesWithoutLayersFail)
{
    // The first five replies hold no layer and share one message: nothing, HTML, JSON without an
    // error, a JSON array, and capabilities without a Capability element. A JSON error object is
    // passed on, with its message or, where there is none, its description.
    const std::vector<std::pair<QByteArray, const char*>> cases {
        { QByteArray(""), "Layer could not obtain service info." },
        { QByteArray("<html><body>Service unavailable</body></html>"), "Layer could not obtain service info." },
        { QByteArray("{\"layers\": []}"), "Layer could not obtain service info." },
        { QByteArray("[1, 2]"), "Layer could not obtain service info." },
        { QByteArray("<WMS_Capabilities version=\"1.3.0\"><Service/></WMS_Capabilities>"),
            "Layer could not obtain service info." },
        { QByteArray("{\"error\": {\"code\": 500, \"message\": \"Map service failed\"}}"), "Map service failed" },
        { QByteArray("{\"error\": {\"code\": 400, \"description\": \"Bad request\"}}"), "Bad request" },
    };
    for (const auto& [reply, message] : cases) {
        // Built without capabilities, since the status has to be set to initialising before the
        // reply is fed; the constructor would feed it straight away.
        Wms_layer wms;
        wms.impl->set_status(LayerStatusInitializing);
        test::answer(wms.impl, reply);
        EXPECT_EQ(wms.layer.status(), LayerStatusErrored) << reply.constData();
        ASSERT_EQ(wms.errors.size(), 1) << reply.constData();
        EXPECT_EQ(wms.errors.first().first().toString(), QString::fromUtf8(message)) << reply.constData();
        // A failed reading must leave no half-built infos behind.
        EXPECT_TRUE(wms.impl->layer_infos().isEmpty());
    }
}

TEST(WmsLayerTest, SecondInitialisationIsRefused)
{
    Wms_layer wms(document_of("a"));
    ASSERT_EQ(wms.layer.status(), LayerStatusInitialized);
    // The refusal is reported through the error signal alone. The layer stays initialised and
    // usable, so the status must not turn to errored.
    wms.layer.initialize();
    ASSERT_EQ(wms.errors.size(), 1);
    EXPECT_EQ(wms.errors.first().first().toString(), "Layer already initialized");
    EXPECT_EQ(wms.layer.status(), LayerStatusInitialized);
}

// A DTD whose entities expand into each other (a billion of them) is not
// expanded: the reading stops at the first reference, keeping what came
// before it, in bounded time.
TEST(WmsLayerTest, EntitiesAreNotExpanded)
{
    // The first entity has 12 characters and each of the nine built on it repeats the one before
    // ten times, so e9 would grow to 10^9 copies, 12 billion characters.
    QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE WMS_Capabilities [<!ENTITY e0 \"lollollollol\">";
    for (int i = 1; i < 10; ++i)
        dtd += QStringLiteral("<!ENTITY e%1 \"&e%2;&e%2;&e%2;&e%2;&e%2;&e%2;&e%2;&e%2;&e%2;&e%2;\">")
                   .arg(i)
                   .arg(i - 1)
                   .toUtf8();
    // An external entity: resolving it would mean fetching a resource that the document names.
    dtd += "<!ENTITY outside SYSTEM \"http://127.0.0.1:1/secret\">]>";
    // The reference to e9 sits in the second of three layers, so what was read before it (kept)
    // and what comes after it (after) can be told apart.
    const QByteArray body = "<WMS_Capabilities version=\"1.3.0\"><Capability><Layer><Name>kept</Name>"
                            "<CRS>CRS:84</CRS></Layer><Layer><Title>&e9;</Title><Name>&outside;</Name></Layer>"
                            "<Layer><Name>after</Name></Layer></Capability></WMS_Capabilities>";
    QElapsedTimer timer;
    timer.start();
    Wms_capabilities_reader reader;
    reader.read(QString::fromUtf8(dtd + body));
    const auto root = reader.capabilities().root();
    EXPECT_EQ(root->name(), "kept");
    // A generous limit that a slow machine meets, but that writing out 12 billion characters
    // should not.
    EXPECT_LT(timer.elapsed(), 10000);
    // Nothing after the reference was read.
    EXPECT_TRUE(root->sub_layers().isEmpty());

    // The predefined entities and character references still read.
    Wms_capabilities_reader plain;
    // The counterpart: &amp; becomes & and &#x41; becomes A, so refusing declared entities must
    // not disable these. The document also has neither a version nor a namespace and is still
    // read.
    plain.read(QStringLiteral("<WMS_Capabilities><Capability><Layer><Name>a&amp;b&#x41;</Name></Layer>"
                              "</Capability></WMS_Capabilities>"));
    EXPECT_EQ(plain.capabilities().root()->name(), "a&bA");
}

TEST(WmsLayerTest, LargeAndDeepDocumentsAreReadInBoundedTime)
{
    // 10^4 sibling Layers of about 500 bytes each (5 MB), and 10^4 nested.
    QString wide = QStringLiteral("<WMS_Capabilities version=\"1.3.0\" xmlns=\"http://www.opengis.net/wms\">"
                                  "<Capability><Layer><Name>root</Name><CRS>EPSG:4326</CRS>");
    // Pads each sibling's Abstract, so that the size comes from text the reader has to pass over.
    const QString padding(400, QLatin1Char('x'));
    for (int i = 0; i < 10000; ++i)
        wide += QStringLiteral("<Layer><Name>l%1</Name><Abstract>%2</Abstract>"
                               "<BoundingBox CRS=\"EPSG:4326\" minx=\"1\" miny=\"2\" maxx=\"3\" maxy=\"4\"/></Layer>")
                    .arg(i)
                    .arg(padding);
    wide += QStringLiteral("</Layer></Capability></WMS_Capabilities>");
    // Guards the test itself: if the template shrank, the document would no longer be large.
    ASSERT_GT(wide.size(), 4'500'000);
    Wms_layer broad(wide.toUtf8());
    ASSERT_EQ(broad.layer.status(), LayerStatusInitialized);
    EXPECT_EQ(broad.impl->layer_infos().first()->subLayers().size(), 10000);
    // The root is named and stands for its 10000 children, so LAYERS stays one short name instead
    // of a list of them all.
    EXPECT_EQ(broad.get_map(0, 0, 1, 1).value("LAYERS"), "root");

    QString deep = QStringLiteral("<WMS_Capabilities version=\"1.3.0\"><Capability>");
    for (int i = 0; i < 10000; ++i)
        deep += QStringLiteral("<Layer><Name>d%1</Name>").arg(i);
    // Written after the last opening tag and before the first closing one, these belong to the
    // innermost layer, d9999.
    deep += QStringLiteral(
        "<CRS>EPSG:3857</CRS><BoundingBox CRS=\"EPSG:3857\" minx=\"1\" miny=\"2\" maxx=\"3\" maxy=\"4\"/>");
    for (int i = 0; i < 10000; ++i)
        deep += QStringLiteral("</Layer>");
    deep += QStringLiteral("</Capability></WMS_Capabilities>");
    Wms_layer nested(deep.toUtf8());
    ASSERT_EQ(nested.layer.status(), LayerStatusInitialized);
    // Goes down with a loop, so the check itself needs no deep recursion. Code that calls itself
    // once per level would be 10000 calls deep on this document.
    const WmsLayerInfo* info = nested.impl->layer_infos().first();
    int depth = 1;
    while (!info->subLayers().isEmpty()) {
        info = info->subLayers().first();
        ++depth;
    }
    EXPECT_EQ(depth, 10000);
    // In a single chain the pre-order id is the depth less one, so the innermost of 10000 layers
    // has 9999.
    EXPECT_EQ(info->layerId(), 9999);
    // Only the innermost lists a CRS; the root's list is empty, so no box.
    EXPECT_TRUE(nested.impl->crs().isEmpty());
    // Hiding d0 passes its turn to its only child. d1 is visible and named, so the descent ends
    // there and the other levels are not listed.
    nested.impl->layer_infos().first()->setVisible(false);
    EXPECT_EQ(nested.get_map(0, 0, 1, 1).value("LAYERS"), "d1");
}

TEST(WmsLayerTest, BoundsThatAreNoNumbersAndCodesBeyondInt)
{
    // The bounds are a word, a number too large for a double, a lone minus sign and NaN. The layer
    // must still initialise and answer requests, since it has a name and a usable CRS.
    Wms_layer wms("<WMS_Capabilities version=\"1.3.0\"><Capability><Layer><Name>n</Name>"
                  "<CRS>EPSG:99999999999</CRS><CRS>EPSG:4326</CRS>"
                  "<EX_GeographicBoundingBox><westBoundLongitude>west</westBoundLongitude>"
                  "<eastBoundLongitude>1e999</eastBoundLongitude><southBoundLatitude>-</southBoundLatitude>"
                  "<northBoundLatitude>NaN</northBoundLatitude></EX_GeographicBoundingBox>"
                  "</Layer></Capability></WMS_Capabilities>");
    EXPECT_EQ(wms.layer.status(), LayerStatusInitialized);
    // CRS strings are kept as written and in document order, even when the code does not fit an
    // int; for such a code wms_wkid_from_crs() gives 0.
    EXPECT_EQ(wms.impl->service_crs_list(), QStringList({ "EPSG:99999999999", "EPSG:4326" }));
    const QHash<QString, QString> query = wms.get_map(0, 0, 1, 1);
    EXPECT_EQ(query.value("LAYERS"), "n");
}
