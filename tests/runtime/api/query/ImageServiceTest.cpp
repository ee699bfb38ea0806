/*
 * Checks the values behind image service requests and replies in memory, with no server involved.
 * The literal tables are read by enum number, the information page is parsed from a JSON text and
 * then parsed again over the old values, and the two rules are compared with the exact JSON they
 * write. The last test passes a mosaic rule to the export parameters, whose items embed that
 * rule's JSON as text.
 */
#include "geometry/Point.h"
#include "query/ImageServiceInfo.h"
#include "query/ImageServiceParameters.h"
#include "query/MosaicRule.h"
#include "query/RenderingRule.h"
#include "query/image_service_literals.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace image_service_test {

using namespace VexaRuntimeQt;

TEST(ImageServiceTest, LiteralTables)
{
    const struct
    {
        // One signature for the conversion functions, so that a single loop can run them.
        std::function<QString(int)> to_text;
        QStringList literals;
    } tables[] = {
        { imageFormatToString, { "bmp", "gif", "jpg", "jpgpng", "png", "png24", "png8", "tiff" } },
        { interpolationToString, { "BilinearInterpolation", "CubicConvolution", "Majority", "NearestNeighbor" } },
        { pixelTypeToString,
            { "C128", "C64", "F32", "F64", "S16", "S32", "S8", "U1", "U16", "U2", "U32", "U4", "U8", "Unknown" } },
        { mosaicMethodToString,
            { "vexaMosaicNone", "vexaMosaicAttribute", "vexaMosaicCenter", "vexaMosaicLockRaster", "vexaMosaicNadir",
                "vexaMosaicNorthwest", "vexaMosaicSeamline", "vexaMosaicViewpoint" } },
        { mosaicOperationToString, { "Blend", "First", "Last", "Max", "Mean", "Min" } },
    };
    // The position in the list is the enum's number, so the order of the literals matters: 4 in
    // the first table must give "png".
    for (const auto& table : tables) {
        for (int value = 0; value < table.literals.size(); ++value)
            EXPECT_EQ(table.to_text(value), table.literals.at(value));
        // One past the last literal and -1 both give an empty string, so a number out of range
        // does not read outside the table.
        EXPECT_EQ(table.to_text(table.literals.size()), QString());
        EXPECT_EQ(table.to_text(-1), QString());
    }
    EXPECT_EQ(pixelTypeFromString(QStringLiteral("U16")), PixelTypeU16);
    EXPECT_EQ(pixelTypeToString(pixelTypeFromString(QStringLiteral("U16"))), QStringLiteral("U16"));
    // Matching is case-sensitive: "u16" is as unknown as a name that does not exist.
    for (const char* text : { "u16", "NoType", "Unknown", "" })
        EXPECT_EQ(pixelTypeFromString(QString::fromLatin1(text)), PixelTypeUnknown) << text;
    // Unrecognised text does not survive a round trip; it comes back as "Unknown".
    EXPECT_EQ(pixelTypeToString(pixelTypeFromString(QStringLiteral("NoType"))), QStringLiteral("Unknown"));
}

TEST(ImageServiceTest, InformationPage)
{
    // Before anything is read, the band count is -1 and the scale is NaN. Reading a reply changes
    // the first even when the member is missing, as checked further down.
    ImageServiceInfo info;
    EXPECT_EQ(info.bandCount(), -1);
    EXPECT_TRUE(std::isnan(info.minScale()));
    info.fromJson(QStringLiteral(R"({"currentVersion":10.81,"name":"Elevation","description":"d","copyrightText":"c",
        "serviceDescription":"s","extent":{"xmin":0,"ymin":1,"xmax":2,"ymax":3,"spatialReference":{"wkid":3857}},
        "initialExtent":{"xmin":"NaN"},"fullExtent":{"xmin":0,"ymin":0,"xmax":5,"ymax":5},"pixelSizeX":30,"pixelType":"F32",
        "maxScale":1000,"serviceDataType":"vexaImageServiceDataTypeElevation","objectIdField":"OID",
        "fields":[{"name":"ObjectID","type":"vexaFieldTypeOID"},{"name":"Name","type":"vexaFieldTypeString"},
                  {"name":"OID2","type":"vexaFieldTypeOID"}],
        "minValues":[1,2.5],"maxValues":[9],"meanValues":[],"stdvValues":[0.5]})"),
        QStringLiteral("http://127.0.0.1:1/ImageServer"));
    EXPECT_EQ(info.currentVersion(), 10.81);
    EXPECT_EQ(info.name(), QStringLiteral("Elevation"));
    EXPECT_EQ(info.url(), QStringLiteral("http://127.0.0.1:1/ImageServer"));
    EXPECT_EQ(info.extent().xMax(), 2.0);
    EXPECT_EQ(info.extent().spatialReference().wkid(), 3857);
    // An extent whose xmin is the text "NaN" is read as an empty one.
    EXPECT_TRUE(info.initialExtent().isEmpty());
    EXPECT_EQ(info.fullExtent().xMax(), 5.0);
    EXPECT_EQ(info.pixelSizeX(), 30.0);
    EXPECT_TRUE(std::isnan(info.pixelSizeY()));
    EXPECT_EQ(info.pixelType(), PixelTypeF32);
    // Missing "bandCount" reads 0, missing "minScale" stays NaN.
    EXPECT_EQ(info.bandCount(), 0);
    EXPECT_TRUE(std::isnan(info.minScale()));
    EXPECT_EQ(info.maxScale(), 1000.0);
    // The field list decides, not the "objectIdField" member: that says "OID", yet the result is
    // the last field of the OID type, OID2 rather than ObjectID.
    EXPECT_EQ(info.objectIdField(), QStringLiteral("OID2"));
    EXPECT_EQ(info.fields().size(), 3);
    EXPECT_EQ(info.minValues(), (QList<double> { 1, 2.5 }));
    EXPECT_EQ(info.stdvValues(), QList<double> { 0.5 });

    // Taken before the second read, to show that reading into the original leaves the copy as it
    // was.
    const ImageServiceInfo copy = info;
    info.fromJson(QStringLiteral("{}"), QString());
    EXPECT_EQ(copy.name(), QStringLiteral("Elevation"));
    EXPECT_EQ(info.name(), QString());
    // A missing "maxScale" keeps the earlier 1000 while a missing "name" empties the name, so an
    // object read twice can carry scales over from the first reply.
    EXPECT_EQ(info.maxScale(), 1000.0);
}

TEST(ImageServiceTest, MosaicAndRenderingRules)
{
    MosaicRule mosaic;
    // The "ascending" member is written even when nothing was set; the other members appear once
    // they have a value.
    EXPECT_EQ(mosaic.toJson(), QStringLiteral(R"({"ascending":false})"));
    mosaic.setFids({ 3, 4 });
    mosaic.setLockRasterIds({ 3, 4 });
    mosaic.setMosaicMethod(MosaicMethodLockRaster);
    mosaic.setMosaicOperation(MosaicOperationMean);
    mosaic.setWhere(QStringLiteral("A = 1"));
    mosaic.setViewpoint(Point(1, 2));
    // The same ids take two forms: "fids" is a string that holds an array, "lockRasterIds" a real
    // array. Keys come in alphabetical order, the order QJsonObject keeps.
    EXPECT_EQ(mosaic.toJson(),
        QStringLiteral(R"({"ascending":false,"fids":"[3,4]","lockRasterIds":[3,4],"mosaicMethod":"vexaMosaicLockRaster",)"
                       R"("mosaicOperation":"Mean","viewpoint":{"x":1,"y":2},"where":"A = 1"})"));

    RenderingRule rendering;
    EXPECT_EQ(rendering.toJson(), QStringLiteral("{}"));
    rendering.setRasterFunction(QStringLiteral("Hillshade"));
    rendering.setRasterFunctionArgumentsText(QStringLiteral("Azimuth=215"));
    EXPECT_EQ(rendering.toJson(), QStringLiteral(R"({"rasterFunction":"Hillshade","rasterFunctionArguments":"Azimuth=215"})"));
    // Text that parses as a JSON object is written as an object; the "Azimuth=215" above stayed a
    // string.
    rendering.setRasterFunctionArgumentsText(QStringLiteral(R"({"Azimuth":215})"));
    EXPECT_EQ(rendering.toJson(), QStringLiteral(R"({"rasterFunction":"Hillshade","rasterFunctionArguments":{"Azimuth":215}})"));
    // The map replaces the arguments given as text, so Azimuth is gone from the result.
    rendering.setRasterFunctionArguments({ { "Altitude", 45 } });
    rendering.setVariableName(QStringLiteral("DEM"));
    EXPECT_EQ(rendering.toJson(),
        QStringLiteral(R"({"rasterFunction":"Hillshade","rasterFunctionArguments":{"Altitude":45},"variableName":"DEM"})"));
}

TEST(ImageServiceTest, NewParametersFeedNoOptionalItem)
{
    ImageServiceParameters parameters;
    EXPECT_FALSE(parameters.hasFormat());
    EXPECT_FALSE(parameters.hasPixelType());
    EXPECT_FALSE(parameters.hasInterpolation());
    // -1 marks the number as not set, which leaves 0 free as a real no-data value.
    EXPECT_EQ(parameters.noData(), -1);
    EXPECT_EQ(parameters.compressionQuality(), -1);
    EXPECT_TRUE(parameters.bandIds().isEmpty());
    EXPECT_EQ(parameters.mosaicRule(), nullptr);
    EXPECT_EQ(parameters.renderingRule(), nullptr);
    EXPECT_TRUE(parameters.exportItems().isEmpty());

    MosaicRule mosaic;
    parameters.setFormat(ImageFormatPng24);
    parameters.setPixelType(PixelTypeU8);
    parameters.setInterpolation(InterpolationNearestNeighbor);
    parameters.setNoData(0);
    parameters.setCompressionQuality(75);
    parameters.setBandIds({ 2, 1, 0 });
    parameters.setMosaicRule(&mosaic);
    // The numbers are written as text, and the band ids keep the order given. The no-data value 0
    // is sent, and without a rendering rule there is no item for one.
    EXPECT_EQ(parameters.exportItems(),
        (QVariantMap { { "format", "png24" }, { "pixelType", "U8" }, { "interpolation", "NearestNeighbor" },
            { "noData", "0" }, { "compressionQuality", "75" }, { "bandIds", "2,1,0" },
            { "mosaicRule", R"({"ascending":false})" } }));
}

} // namespace image_service_test
