#include "core/TimeExtent.h"
#include "features/DynamicLayerInfo.h"
#include "geometry/Point.h"
#include "tasks/IdentifyParameters.h"
#include "tasks/Identify_parameters_impl.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QPointer>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace identify_parameters_test {

using namespace VexaRuntimeQt;

QVariantMap written(const IdentifyParameters& parameters)
{
    return QJsonDocument::fromJson(parameters.toJson().toUtf8()).toVariant().toMap();
}

TEST(IdentifyParametersTest, NewValueWritesItsDefaults)
{
    const IdentifyParameters parameters;
    EXPECT_EQ(parameters.tolerance(), 5);
    EXPECT_TRUE(parameters.returnGeometry());
    EXPECT_EQ(parameters.geometryPrecision(), -1);
    EXPECT_EQ(parameters.layerMode(), LayerModeAllLayers);
    EXPECT_EQ(parameters.timeExtent(), nullptr);
    const QVariantMap map = written(parameters);
    EXPECT_EQ(map.value("tolerance"), 5);
    EXPECT_EQ(map.value("returnGeometry"), true);
    EXPECT_EQ(map.value("returnM"), false);
    EXPECT_EQ(map.value("returnZ"), false);
    EXPECT_EQ(map.value("geometryPrecision"), -1);
    EXPECT_EQ(map.value("layers"), QStringLiteral("all"));
    EXPECT_EQ(map.value("imageDisplay"), QStringLiteral("0,0,0"));
    EXPECT_EQ(map.value("gdbVersion"), QStringLiteral(""));
    for (const char* key : { "sr", "geometry", "geometryType", "dynamicLayers", "layerDefs", "time", "layerTimeOptions" })
        EXPECT_FALSE(map.contains(key)) << key;
}

TEST(IdentifyParametersTest, WriterForms)
{
    IdentifyParameters parameters;
    parameters.setLayerMode(LayerModeVisibleLayers);
    parameters.setLayers({ 2, 5 });
    parameters.setMapExtent(Envelope(-10.5, 1, 2.25, 3, SpatialReference(4326)));
    parameters.setMapWidth(800);
    parameters.setMapHeight(600);
    parameters.setDPI(96);
    parameters.setLayerDefinitions({ { 0, QStringLiteral("POP > 1") } });
    parameters.setGeometry(Point(1, 2, SpatialReference(4326)));
    TimeExtent interval(QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC), QDateTime::fromMSecsSinceEpoch(2000, Qt::UTC));
    parameters.setTimeExtent(&interval);
    QVariantMap map = written(parameters);
    EXPECT_EQ(map.value("layers"), QStringLiteral("visible:2,5"));
    EXPECT_EQ(map.value("mapExtent"), QStringLiteral("-10.500000,1.000000,2.250000,3.000000"));
    EXPECT_EQ(map.value("imageDisplay"), QStringLiteral("800,600,96"));
    EXPECT_EQ(map.value("sr"), 4326);
    EXPECT_EQ(map.value("layerDefs"), QStringLiteral(R"({"0":"POP > 1"})"));
    EXPECT_EQ(map.value("time"), QStringLiteral("1000, 2000"));
    EXPECT_EQ(map.value("geometryType"), QStringLiteral("vexaGeometryPoint"));
    EXPECT_EQ(map.value("geometry").toMap().value("x"), 1);

    DynamicLayerInfo dynamic(3, nullptr);
    parameters.setDynamicLayers({ &dynamic });
    map = written(parameters);
    EXPECT_EQ(map.value("layers"), QStringLiteral("visible"));
    EXPECT_EQ(map.value("dynamicLayers").toList().size(), 1);

    parameters.setReturnGeometry(false);
    map = written(parameters);
    EXPECT_FALSE(map.contains("returnZ"));
    EXPECT_FALSE(map.contains("returnM"));
}

TEST(IdentifyParametersTest, ReaderTable)
{
    const struct
    {
        const char* layers;
        LayerMode mode;
        QList<int> ids;
    } cases[] = {
        { "TOP:4,6", LayerModeTopMostLayer, { 4, 6 } },
        { "visible", LayerModeVisibleLayers, {} },
        { "any", LayerModeAllLayers, {} },
        { "visible:", LayerModeVisibleLayers, { 0 } },
        { "", LayerModeAllLayers, {} },
    };
    for (const auto& c : cases) {
        IdentifyParameters parameters;
        parameters.setLayers({ 9 });
        parameters.setJson(QStringLiteral(R"({"layers":"%1"})").arg(QLatin1String(c.layers)));
        EXPECT_EQ(parameters.layerMode(), c.mode) << c.layers;
        EXPECT_EQ(parameters.layers(), c.ids) << c.layers;
    }

    IdentifyParameters parameters;
    parameters.setReturnZ(false);
    parameters.setJson(QStringLiteral(R"({"returnGeometry":false,"returnZ":true,"maxAllowableOffset":2.6,
        "mapExtent":"1,2,3,4","sr":4326,"time":[1000,2000],"layerDefs":"{\"1\":\"A\"}","imageDisplay":"400,300,72"})"));
    EXPECT_FALSE(parameters.returnZ());
    EXPECT_EQ(parameters.get_impl()->max_allowable_offset, 3.0);
    EXPECT_EQ(parameters.mapExtent().xMin(), 1.0);
    EXPECT_EQ(parameters.mapExtent().yMax(), 4.0);
    EXPECT_EQ(parameters.mapExtent().spatialReference().wkid(), 4326);
    EXPECT_EQ(parameters.mapWidth(), 400);
    EXPECT_EQ(parameters.DPI(), 72);
    // "layerDefs" is not read; "tolerance" absent reads 0.
    EXPECT_TRUE(parameters.layerDefinitions().isEmpty());
    EXPECT_EQ(parameters.tolerance(), 0);
    ASSERT_NE(parameters.timeExtent(), nullptr);
    EXPECT_EQ(parameters.timeExtent()->parent(), parameters.get_impl());
    EXPECT_EQ(parameters.timeExtent()->startDate().toMSecsSinceEpoch(), 1000);
    EXPECT_EQ(parameters.timeExtent()->endDate().toMSecsSinceEpoch(), 2000);

    parameters.setJson(QStringLiteral(R"({"mapExtent":"1,2,3,4","sr":0,"time":[1000]})"));
    EXPECT_TRUE(parameters.mapExtent().spatialReference().isEmpty());
    EXPECT_EQ(parameters.timeExtent()->startDate(), parameters.timeExtent()->endDate());
    EXPECT_EQ(parameters.timeExtent()->startDate().toMSecsSinceEpoch(), 1000);
}

TEST(IdentifyParametersTest, MissingOrShortExtentAndDisplayKeepTheFields)
{
    IdentifyParameters parameters;
    parameters.setMapExtent(Envelope(1, 2, 3, 4, SpatialReference(3857)));
    parameters.setMapWidth(640);
    parameters.setMapHeight(480);
    parameters.setDPI(96);
    for (const char* json : { "{}", R"({"mapExtent":"1,2","imageDisplay":"5"})", R"({"mapExtent":"","imageDisplay":""})", "[]" }) {
        parameters.setJson(QString::fromLatin1(json));
        EXPECT_EQ(parameters.mapExtent().xMax(), 3.0) << json;
        EXPECT_EQ(parameters.mapExtent().spatialReference().wkid(), 3857) << json;
        EXPECT_EQ(parameters.mapWidth(), 640) << json;
        EXPECT_EQ(parameters.DPI(), 96) << json;
    }
}

// Numbers from outside as JSON members and as parts of a text: a number that
// is not finite or does not fit the field's integer gives the member's neutral
// 0, keeps the list part's field (the width) and keeps the time extent.
// 4.06e46 as the width was undefined behaviour.
TEST(IdentifyParametersTest, OutsideNumbersAreBoundedToTheirFields)
{
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    const struct
    {
        const char* name;
        const char* member; // JSON value of "tolerance" and of the "time" list's one element
        const char* part; // first part of "imageDisplay"
        int tolerance;
        int width;
        qint64 time;
    } cases[] = {
        { "NaN", R"("nan")", "nan", 0, 7, none },
        { "+inf", "1e400", "inf", 0, 7, none },
        { "-inf", "-1e400", "-inf", 0, 7, none },
        { "4.06e46", "4.06e46", "4.06e46", 0, 7, none },
        { "-1", "-1", "-1", -1, -1, -1 },
        { "2^31", "2147483648", "2147483648", 0, 7, 2147483648LL },
        { "2^53", "9007199254740992", "9007199254740992", 0, 7, 9007199254740992LL },
        { "2^63", "9223372036854775808", "9223372036854775808", 0, 7, none },
        { "fractional", "2.5", "2.5", 3, 2, 3 },
        { "digits", R"("12")", "12", 12, 12, 12 },
        { "word", R"("abc")", "abc", 0, 0, none },
    };
    for (const auto& c : cases) {
        IdentifyParameters parameters;
        parameters.setMapWidth(7);
        parameters.setJson(QStringLiteral(R"({"tolerance":%1,"imageDisplay":"%2,20,30","time":[%1]})")
                               .arg(QLatin1String(c.member), QLatin1String(c.part)));
        EXPECT_EQ(parameters.tolerance(), c.tolerance) << c.name;
        EXPECT_EQ(parameters.mapWidth(), c.width) << c.name;
        EXPECT_EQ(parameters.mapHeight(), 20) << c.name;
        EXPECT_EQ(parameters.DPI(), 30) << c.name;
        if (c.time == none) {
            EXPECT_EQ(parameters.timeExtent(), nullptr) << c.name;
        } else {
            ASSERT_NE(parameters.timeExtent(), nullptr) << c.name;
            EXPECT_EQ(parameters.timeExtent()->startDate().toMSecsSinceEpoch(), c.time) << c.name;
        }
    }
}

TEST(IdentifyParametersTest, CopiesOwnClonesOfTheLayerObjects)
{
    auto first = std::make_unique<DynamicLayerInfo>(1, nullptr);
    auto second = std::make_unique<DynamicLayerInfo>(2, nullptr);
    IdentifyParameters source;
    source.setDynamicLayers({ first.get(), second.get() });
    QPointer<LayerInfo> clone_one;
    QPointer<LayerInfo> clone_two;
    {
        const IdentifyParameters copy(source);
        ASSERT_EQ(copy.dynamicLayers().size(), 2);
        clone_one = copy.dynamicLayers()[0];
        clone_two = copy.dynamicLayers()[1];
        EXPECT_NE(clone_one.data(), first.get());
        EXPECT_EQ(clone_two->layerId(), 2);
    }
    EXPECT_TRUE(clone_one.isNull());
    EXPECT_TRUE(clone_two.isNull());
    EXPECT_EQ(first->layerId(), 1);
    EXPECT_EQ(source.dynamicLayers().size(), 2);
}

} // namespace identify_parameters_test
