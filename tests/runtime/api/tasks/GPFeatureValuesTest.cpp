// Geoprocessing values that hold graphics, rasters and map images.

#include "features/Graphic.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "tasks/GPFeatureRecordSetLayer.h"
#include "tasks/GPMapImage.h"
#include "tasks/GPParameter.h"
#include "tasks/GPRasterData.h"
#include "tasks/GPRasterDataLayer.h"
#include "tasks/GPRecordSet.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

using namespace VexaRuntimeQt;

namespace {

// Builds a parameter through the GPParameter::fromJson factory and returns it as Kind, or null
// when the factory made something else. For example, asking for GPRecordSet with a text whose
// dataType is GPRasterDataLayer gives null, which callers catch with ASSERT_TRUE. No parent is
// passed, so the unique_ptr is the owner.
template <typename Kind>
std::unique_ptr<Kind> read_kind(const char* json)
{
    GPParameter* parameter = GPParameter::fromJson(QString::fromUtf8(json), nullptr);
    auto* kind = qobject_cast<Kind*>(parameter);
    // After a failed cast only the base pointer still reaches the object, so it is deleted here or
    // it would leak. Deleting null is harmless if the factory returned nothing.
    if (!kind)
        delete parameter;
    return std::unique_ptr<Kind>(kind);
}

} // namespace

TEST(GPFeatureValuesTest, RecordSets)
{
    GPRecordSet empty(QStringLiteral("r"));
    // A set without content still gives a valid variant holding an empty map, unlike a raster
    // layer without data, whose value is invalid.
    EXPECT_EQ(empty.generateValueParams(), QVariant(QVariantMap()));
    EXPECT_EQ(empty.generateRequestParams().value(QStringLiteral("exceededTransferLimit")), QVariant(QStringLiteral("false")));

    auto set = read_kind<GPRecordSet>(R"({"paramName":"r","dataType":"GPRecordSet","value":{
        "spatialReference":{"wkid":4326},"exceededTransferLimit":true,
        "features":[{"attributes":{"name":"a"},"geometry":{"x":1,"y":2}},{},5,{"attributes":{"name":"b"}}]}})");
    ASSERT_TRUE(set);
    // Of the four array elements, {} and 5 are skipped. The last one has no geometry, yet its
    // attributes are enough to make it a graphic.
    ASSERT_EQ(set->graphics().size(), 2);
    EXPECT_EQ(set->graphics()[0]->attributeValue(QStringLiteral("name")), QVariant(QStringLiteral("a")));
    // The point names no spatial reference of its own; 4326 comes down from the enclosing set.
    EXPECT_EQ(set->graphics()[0]->spatialReference().wkid(), 4326);
    EXPECT_TRUE(set->exceededTransferLimit());
    EXPECT_EQ(set->generateRequestParams().value(QStringLiteral("exceededTransferLimit")), QVariant(QStringLiteral("true")));
    // Writing back yields the kept graphics without gaps, so "b", fourth in the input, is now at
    // index 1.
    const QVariantList features = set->generateValueParams().toMap().value(QStringLiteral("features")).toList();
    ASSERT_EQ(features.size(), 2);
    EXPECT_EQ(features[1].toMap().value(QStringLiteral("attributes")).toMap().value(QStringLiteral("name")),
        QVariant(QStringLiteral("b")));

    std::unique_ptr<GPParameter> copy(set->clone(nullptr));
    auto* copied = qobject_cast<GPRecordSet*>(copy.get());
    ASSERT_TRUE(copied);
    ASSERT_EQ(copied->graphics().size(), 2);
    EXPECT_NE(copied->graphics()[0], set->graphics()[0]);
    // The source goes first, so a clone that merely shared its graphics would be left with
    // dangling pointers on the next line.
    set.reset();
    EXPECT_EQ(copied->graphics()[0]->attributeValue(QStringLiteral("name")), QVariant(QStringLiteral("a")));
}

TEST(GPFeatureValuesTest, FeatureRecordSetLayers)
{
    GPFeatureRecordSetLayer empty(QStringLiteral("f"));
    EXPECT_EQ(empty.generateValueParams(), QVariant(QVariantMap()));
    // The flag is expected as a boolean here, while the record set above expects it as text.
    EXPECT_EQ(empty.generateRequestParams().value(QStringLiteral("exceededTransferLimit")), QVariant(false));

    GPFeatureRecordSetLayer layer(QStringLiteral("f"));
    // Both graphics live on the stack and are declared after the layer, so they are destroyed
    // before it. The layer's destructor has to cope with that.
    Graphic first(Point(1, 2, SpatialReference(3857)), Symbol());
    Graphic second(Point(3, 4, SpatialReference(4326)), Symbol());
    // A null graphic is ignored: three calls leave two graphics.
    layer.addGraphic(nullptr);
    layer.addGraphic(&first);
    layer.addGraphic(&second);
    EXPECT_EQ(layer.graphics().size(), 2);
    // The first graphic decides the layer's spatial reference; the second one's 4326 does not
    // replace 3857.
    EXPECT_EQ(layer.spatialReference().wkid(), 3857);
    layer.setGeometryType(GeometryType::GeometryTypePoint);
    const QVariantMap value = layer.generateValueParams().toMap();
    EXPECT_EQ(value.value(QStringLiteral("spatialReference")), QVariant(QVariantMap { { "wkid", 3857 } }));
    EXPECT_FALSE(value.value(QStringLiteral("geometryType")).toString().isEmpty());
    EXPECT_EQ(value.value(QStringLiteral("features")).toList().size(), 2);

    auto read_layer = read_kind<GPFeatureRecordSetLayer>(R"({"dataType":"GPFeatureRecordSetLayer","value":{
        "mapImage":{"href":"http://127.0.0.1/i.png","width":10,"height":20,"scale":5,
                    "extent":{"xmin":0,"ymin":0,"xmax":1,"ymax":1,"spatialReference":{"wkid":3857}}},
        "features":[{"attributes":{"n":1}}]}})");
    ASSERT_TRUE(read_layer);
    ASSERT_TRUE(read_layer->mapImage());
    EXPECT_EQ(read_layer->mapImage()->width(), 10);
    // The image has no spatial reference entry of its own in the text; 3857 is taken from its
    // extent.
    EXPECT_EQ(read_layer->mapImage()->spatialReference().wkid(), 3857);
    // The clone keeps its own image after the source is gone.
    std::unique_ptr<GPParameter> copy(read_layer->clone(nullptr));
    read_layer.reset();
    auto* copied = qobject_cast<GPFeatureRecordSetLayer*>(copy.get());
    ASSERT_TRUE(copied && copied->mapImage());
    EXPECT_EQ(copied->mapImage()->href(), QUrl(QStringLiteral("http://127.0.0.1/i.png")));
    EXPECT_EQ(copied->mapImage()->height(), 20);

    // A route's layer has neither name nor type, and clones as a layer.
    GPFeatureRecordSetLayer route;
    EXPECT_TRUE(route.dataType().isEmpty());
    std::unique_ptr<GPParameter> route_copy(route.clone(nullptr));
    // With an empty dataType() there is no type name to go by, so the clone's class is checked by
    // a cast.
    EXPECT_TRUE(qobject_cast<GPFeatureRecordSetLayer*>(route_copy.get()));
}

TEST(GPFeatureValuesTest, RasterDataLayers)
{
    // A value with only a format still creates the inner raster object, with an empty url, and the
    // layer's parameter name is passed on to it.
    auto layer = read_kind<GPRasterDataLayer>(R"({"paramName":"r","dataType":"GPRasterDataLayer","value":{"format":"tif"}})");
    ASSERT_TRUE(layer);
    ASSERT_TRUE(layer->rasterData());
    EXPECT_TRUE(layer->rasterData()->url().isEmpty());
    EXPECT_EQ(layer->rasterData()->format(), QStringLiteral("tif"));
    EXPECT_EQ(layer->rasterData()->paramName(), QStringLiteral("r"));
    EXPECT_FALSE(GPRasterDataLayer(QStringLiteral("x")).generateValueParams().isValid());

    // This call takes the bare value, without the name and type wrapper used above, and merges it
    // into the layer. "tif" from the first read survives because the new text does not mention a
    // format.
    layer->fromJson(QStringLiteral(R"({"url":"http://127.0.0.1/r.tif","mapImage":{"width":3}})"));
    std::unique_ptr<GPParameter> copy(layer->clone(nullptr));
    // Watches the source's raster object, to show that the layer deletes it on reset while the
    // clone made before keeps its own.
    QPointer<GPRasterData> source_data = layer->rasterData();
    layer.reset();
    EXPECT_TRUE(source_data.isNull());
    auto* copied = qobject_cast<GPRasterDataLayer*>(copy.get());
    ASSERT_TRUE(copied && copied->rasterData() && copied->mapImage());
    // The value map holds url and format only. The map image is not part of it and is checked
    // separately.
    EXPECT_EQ(copied->generateValueParams(),
        QVariant(QVariantMap { { "url", "http://127.0.0.1/r.tif" }, { "format", "tif" } }));
    EXPECT_EQ(copied->mapImage()->width(), 3);
}
