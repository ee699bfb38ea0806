// The image service layer without network: service descriptions fed as the
// dispatcher would, its extents and spatial reference, the export-image
// items of engine requests, its legend and its URL.

#include "Wms_service.h"

#include "layers/TerrixImageServiceLayer.h"

#include "map/LayerLegendInfoCollection.h"
#include "map/LayerType.h"
#include "query/ImageServiceParameters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;
using test::Image_impl;

namespace {

// Only "extent" is given, with neither a full nor an initial extent, so both have to be derived
// from it. The tests below reuse its corners and its wkid as the expected request values.
const QByteArray extent_only = R"({"name": "elevation", "description": "Heights",
    "extent": {"xmin": -10, "ymin": 40, "xmax": 20, "ymax": 60, "spatialReference": {"wkid": 4326}},
    "pixelSizeX": 0.1, "pixelSizeY": 0.1, "bandCount": 1, "pixelType": "F32", "copyrightText": "Survey",
    "minScale": 0, "maxScale": 0})";

// Builds a layer around a test implementation and feeds it a description. Members are initialised
// in the order they are declared: the implementation, the layer that takes it, then the spies.
// Both spies must be connected before the constructor's body answers, or they would miss the
// signals.
struct Image_layer
{
    explicit Image_layer(const QByteArray& description = QByteArray())
        : impl(new Image_impl())
        , layer(impl, nullptr)
        , errors(impl, &Layer_impl::layer_create_error)
        , completed(impl, &Layer_impl::layer_create_complete)
    {
        // The URL goes in before the description is answered, since an initialised layer ignores a
        // new one.
        layer.setUrl(QStringLiteral("http://127.0.0.1:9/terrix/server/rest/services/elevation/ImageServer"));
        // A null description leaves the layer unanswered; an empty but non-null one would still be
        // fed. The status is set by hand because initialize() is not called here.
        if (!description.isNull()) {
            impl->set_status(LayerStatusInitializing);
            test::answer(impl, description);
        }
    }
    Image_impl* impl;
    TerrixImageServiceLayer layer;
    QSignalSpy errors;
    QSignalSpy completed;
};

} // namespace

TEST(ImageServiceLayerTest, TheServiceExtentStandsInForMissingFullAndInitialExtents)
{
    Image_layer image(extent_only);
    ASSERT_EQ(image.layer.status(), LayerStatusInitialized);
    // Completion must be signalled exactly once for one description.
    EXPECT_EQ(image.completed.size(), 1);
    EXPECT_EQ(image.layer.layerType(), LayerTypeTerrixImageService);
    // Each extent is checked at two opposite corners, so swapped axes or exchanged minimum and
    // maximum would show.
    EXPECT_EQ(image.layer.fullExtent().xMin(), -10);
    EXPECT_EQ(image.layer.fullExtent().yMax(), 60);
    EXPECT_EQ(image.layer.initialExtent().xMax(), 20);
    EXPECT_EQ(image.layer.initialExtent().yMin(), 40);
    EXPECT_EQ(image.layer.spatialReference().wkid(), 4326);
    EXPECT_EQ(image.layer.name(), "elevation");
    EXPECT_EQ(image.layer.copyrightText(), "Survey");
}

TEST(ImageServiceLayerTest, ExportImageCarriesOnlyTheItemsOfDefaultParameters)
{
    Image_layer image(extent_only);
    // Calls the implementation as the engine would: width and height first, then xmin, ymin, xmax,
    // ymax. The outgoing message is recorded in requests, where the test reads it.
    image.impl->on_request_image(512, 512, -10, 40, 20, 60);
    ASSERT_EQ(image.impl->requests.size(), 1);
    // This refers into the list, so it is not used after the second request below, which may move
    // the list's storage.
    const Tile_request_message& sent = image.impl->requests.first();
    EXPECT_EQ(sent.path, "/exportImage");
    EXPECT_EQ(sent.kind, 3);
    QStringList keys = sent.query.keys();
    // The hash returns its keys in no fixed order, so they are sorted first. Comparing the whole
    // list also proves that unset raster parameters, such as bandIds and noData, add no item.
    keys.sort();
    EXPECT_EQ(keys, QStringList({ "bbox", "bboxSR", "dpi", "f", "imageSR", "size" }));
    EXPECT_EQ(sent.query.value("bbox"), "-10.000000,40.000000,20.000000,60.000000");
    EXPECT_EQ(sent.query.value("f"), "image");
    EXPECT_EQ(sent.query.value("bboxSR"), "4326");
    EXPECT_EQ(sent.query.value("imageSR"), "4326");
    EXPECT_EQ(sent.query.value("size"), "512,512");

    // Raster parameters, once set, join the request.
    image.impl->image_service_parameters()->setBandIds({ 2, 1 });
    // Zero is a real value here and must be sent, not taken for unset. The band ids likewise keep
    // the order given, 2 before 1.
    image.impl->image_service_parameters()->setNoData(0);
    image.impl->on_request_image(512, 512, -10, 40, 20, 60);
    EXPECT_EQ(image.impl->requests.last().query.value("bandIds"), "2,1");
    EXPECT_EQ(image.impl->requests.last().query.value("noData"), "0");
}

TEST(ImageServiceLayerTest, LegendIsAlwaysEmptyAndAsksNothing)
{
    Image_layer image(extent_only);
    EXPECT_TRUE(image.layer.legend().isEmpty());
    // Checked after legend() was called, so a request made by that call would be seen.
    EXPECT_TRUE(image.impl->requests.isEmpty());
}

TEST(ImageServiceLayerTest, UrlIsFixedOnceInitialised)
{
    Image_layer image(extent_only);
    const QString url = image.layer.url();
    image.layer.setUrl(QStringLiteral("http://127.0.0.1:9/other/ImageServer"));
    EXPECT_EQ(image.layer.url(), url);
}

// A service without any extent could never draw: an error, not status 2.
TEST(ImageServiceLayerTest, ServicesThatCannotDrawFail)
{
    // The first reply is well formed but has no extent, so the layer gives its own message; the
    // second carries a server error, whose message is passed on unchanged.
    const std::vector<std::pair<QByteArray, const char*>> cases {
        { R"({"name": "blank", "bandCount": 1})", "Layer does not have a valid full extent." },
        { R"({"error": {"code": 500, "message": "Image service failed"}})", "Image service failed" },
    };
    for (const auto& [reply, message] : cases) {
        // A new layer for each reply keeps the error count at one per case.
        Image_layer image(reply);
        EXPECT_EQ(image.layer.status(), LayerStatusErrored) << reply.constData();
        // Must be an ASSERT: the next line reads the first signal, which an empty spy does not
        // have.
        ASSERT_EQ(image.errors.size(), 1) << reply.constData();
        EXPECT_EQ(image.errors.first().first().toString(), QString::fromUtf8(message)) << reply.constData();
    }
    // An absurd but real extent reads and stays bounded.
    Image_layer huge(R"({"extent": {"xmin": -1e300, "ymin": -1e300, "xmax": 1e300, "ymax": 1e300,
        "spatialReference": {"wkid": 3857}}})");
    EXPECT_EQ(huge.layer.status(), LayerStatusInitialized);
    // The width of this extent, 2e300, is still a finite double. In the six-decimal form seen in
    // the bbox above, each bound has 301 digits before the point, so the text cannot be assumed to
    // be short.
    huge.impl->on_request_image(1, 1, -1e300, -1e300, 1e300, 1e300);
    EXPECT_EQ(huge.impl->requests.size(), 1);
}
