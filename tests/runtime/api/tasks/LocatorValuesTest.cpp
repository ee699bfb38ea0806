// Geocode results read from service JSON, and the locators' parameters,
// field and service descriptions and settings.

#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "tasks/BatchGeocodeResult.h"
#include "tasks/LocatorFieldInfo.h"
#include "tasks/LocatorFindParameters.h"
#include "tasks/LocatorGeocodeResult.h"
#include "tasks/LocatorReverseGeocodeResult.h"
#include "tasks/LocatorServiceInfo.h"
#include "tasks/LocatorSettings.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <cmath>
#include <functional>
#include <memory>

namespace locator_values_test {

using namespace VexaRuntimeQt;

TEST(LocatorGeocodeResultTest, ReadsCandidatesAndFindLocations)
{
    struct Case
    {
        const char* json;
        const char* address;
        int score;
        int attribute_count;
    };
    const Case cases[] = {
        { R"({"address":"1 Main St","location":{"x":1,"y":2},"score":98.6,"attributes":{"Loc_name":"Streets"}})",
            "1 Main St", 99, 1 },
        { R"({"name":"Town Hall","feature":{"geometry":{"x":1,"y":2},"attributes":{"Score":"100","Addr_type":"POI"}}})",
            "Town Hall", 100, 2 },
        { R"({"name":"Town Hall","feature":{"geometry":{"x":1,"y":2},"attributes":{"Score":87.5}}})", "Town Hall", 0, 1 },
        { R"({"address":"A","name":"B","score":"n/a"})", "A", 0, 0 },
        { R"({"address":"A","score":-3.5})", "A", -4, 0 },
        // A result never given a score reads 0.
        { R"({"address":"A"})", "A", 0, 0 },
        { "not json", "", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LocatorGeocodeResult result;
        result.fromJson(QString::fromUtf8(c.json));
        EXPECT_EQ(result.address(), QString::fromUtf8(c.address));
        EXPECT_EQ(result.score(), c.score);
        EXPECT_EQ(result.attributes().size(), c.attribute_count);
    }
    LocatorGeocodeResult candidate;
    candidate.fromJson(QStringLiteral(R"({"address":"A","location":{"x":1,"y":2},"attributes":{"n":7}})"));
    EXPECT_EQ(candidate.location().x(), 1.0);
    EXPECT_EQ(candidate.location().y(), 2.0);
    EXPECT_TRUE(candidate.location().spatialReference().isEmpty());
    EXPECT_EQ(candidate.attributes().value(QStringLiteral("n")).toString(), QStringLiteral("7"));
    // Nothing projected on reading.
    candidate.fromJson(QStringLiteral(R"({"spatialReference":{"wkid":3857}})"));
    EXPECT_EQ(candidate.spatialReference().wkid(), 3857);
    EXPECT_EQ(candidate.location().x(), 1.0);
}

TEST(LocatorGeocodeResultTest, SpatialReferenceMarksOrProjects)
{
    LocatorGeocodeResult bare;
    bare.setLocation(Point(10, 20));
    bare.setExtent(Envelope(9, 19, 11, 21));
    bare.setSpatialReference(SpatialReference(4326));
    EXPECT_EQ(bare.location().x(), 10.0);
    EXPECT_EQ(bare.location().spatialReference().wkid(), 4326);
    EXPECT_EQ(bare.extent().xMax(), 11.0);
    EXPECT_EQ(bare.extent().spatialReference().wkid(), 4326);

    LocatorGeocodeResult mercator;
    mercator.setLocation(Point(1113194.9079327357, 0, SpatialReference(3857)));
    mercator.setSpatialReference(SpatialReference(4326));
    EXPECT_NEAR(mercator.location().x(), 10.0, 1e-9);
    EXPECT_EQ(mercator.location().spatialReference().wkid(), 4326);

    LocatorGeocodeResult unchanged;
    unchanged.setLocation(Point(5, 6, SpatialReference(3857)));
    unchanged.setSpatialReference(SpatialReference());
    EXPECT_EQ(unchanged.location().x(), 5.0);
    EXPECT_EQ(unchanged.location().spatialReference().wkid(), 3857);
}

TEST(LocatorGeocodeResultTest, TextForms)
{
    LocatorGeocodeResult empty;
    empty.setAddress(QStringLiteral("A"));
    EXPECT_EQ(empty.toString(), QStringLiteral("GeocodeResult [address=A, location=[], score=0, attributes=[], spatialReference=[]]"));
    LocatorGeocodeResult full;
    full.fromJson(QStringLiteral(R"({"address":"A","location":{"x":1.5,"y":1234567.8},"score":7,"attributes":{"b":"2","a":"1"}})"));
    EXPECT_EQ(full.toString(),
        QStringLiteral("GeocodeResult [address=A, location=[1.5, 1.23457e+06], score=7, attributes=[(a,1)(b,2)], spatialReference=[]]"));
    full.setSpatialReference(SpatialReference(4326));
    EXPECT_TRUE(full.toString().contains(QStringLiteral("spatialReference=[4326,")));

    LocatorReverseGeocodeResult reverse;
    reverse.fromJson(QStringLiteral(R"({"address":{"City":"B","Street":"A"},"location":{"x":3,"y":4},"spatialReference":{"wkid":4326}})"));
    EXPECT_EQ(reverse.toString(), QStringLiteral("LocatorReverseGeocodeResult [addressFields=[(City,B)(Street,A)], location=[3, 4]]"));
    EXPECT_EQ(reverse.spatialReference().wkid(), 4326);
    EXPECT_TRUE(reverse.location().spatialReference().isEmpty());
    reverse.fromJson(QStringLiteral("not json"));
    EXPECT_TRUE(reverse.addressFields().isEmpty());
}

TEST(BatchGeocodeResultTest, LocationsOutliveTheBatch)
{
    auto batch = std::make_unique<BatchGeocodeResult>();
    batch->fromJson(QStringLiteral(R"({"locations":[{"address":"A","score":90},{},3,{"address":"B"}],"spatialReference":{"wkid":4326}})"));
    const QList<LocatorGeocodeResult*> locations = batch->locations();
    ASSERT_EQ(locations.size(), 2);
    EXPECT_EQ(batch->spatialReference().wkid(), 4326);
    EXPECT_TRUE(locations[0]->spatialReference().isEmpty());
    QPointer<LocatorGeocodeResult> first = locations[0];
    batch.reset();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->address(), QStringLiteral("A"));
    qDeleteAll(locations);
}

TEST(LocatorFindParametersTest, ParameterMaps)
{
    const LocatorFindParameters defaults;
    EXPECT_TRUE(defaults.isEmpty());
    EXPECT_EQ(defaults.toParameterMap(), (QVariantMap { { "text", "" }, { "outFields", "*" }, { "maxLocations", 10 } }));

    struct Case
    {
        std::function<void(LocatorFindParameters&)> set;
        QStringList keys;
    };
    const QList<Case> cases {
        { [](LocatorFindParameters& p) { p.setDistance(500); }, {} },
        { [](LocatorFindParameters& p) { p.setLocation(Point(1, 2, SpatialReference(4326))); }, {} },
        { [](LocatorFindParameters& p) {
             p.setDistance(500);
             p.setLocation(Point(1, 2, SpatialReference(4326)));
         },
            { "distance", "location", "maxLocations", "outFields", "text" } },
        { [](LocatorFindParameters& p) { p.setSearchExtent(Envelope(0, 0, 1, 1)); }, { "maxLocations", "outFields", "text" } },
        { [](LocatorFindParameters& p) { p.setSearchExtent(Envelope(0, 0, 1, 1, SpatialReference(4326))); },
            { "bbox", "maxLocations", "outFields", "text" } },
        { [](LocatorFindParameters& p) { p.setMaxLocations(0); }, { "outFields", "text" } },
        { [](LocatorFindParameters& p) {
             p.setSourceCountry(QStringLiteral("USA"));
             p.setOutSR(SpatialReference(3857));
             p.setOutFields({ "A", "B" });
         },
            { "maxLocations", "outFields", "outSR", "sourceCountry", "text" } },
    };
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        LocatorFindParameters parameters;
        cases[i].set(parameters);
        EXPECT_EQ(parameters.toParameterMap().keys(), cases[i].keys);
    }
    LocatorFindParameters near;
    near.setDistance(500);
    near.setLocation(Point(1, 2, SpatialReference(4326)));
    const QVariantMap location = near.toParameterMap().value(QStringLiteral("location")).toMap();
    EXPECT_EQ(location.value(QStringLiteral("x")).toDouble(), 1.0);
    EXPECT_EQ(location.value(QStringLiteral("y")).toDouble(), 2.0);

    LocatorFindParameters copy(near);
    near.setDistance(7);
    EXPECT_EQ(copy.distance(), 500.0);
}

TEST(LocatorFindParametersTest, TextForm)
{
    LocatorFindParameters parameters;
    parameters.setText(QStringLiteral("Main"));
    parameters.setOutFields({ "A", "B" });
    parameters.setSearchExtent(Envelope(1, 2, 3000000, 4, SpatialReference(4326)));
    parameters.setOutSR(SpatialReference(3857));
    EXPECT_EQ(parameters.toString().section(QStringLiteral(", text="), 1),
        QStringLiteral("Main, maxLocations=10, sourceCountry=, searchExtent={1,2,3e+06,4}, inSR=4326, outSR=3857, "
                       "outFields=A,B]"));
    EXPECT_TRUE(parameters.toString().startsWith(QStringLiteral("FindParameters [params={(bbox,")));
}

TEST(LocatorFieldInfoTest, ReadAndTextForm)
{
    LocatorFieldInfo field;
    field.fromJson(QStringLiteral(R"({"name":"Address","alias":"Street","required":true})"));
    EXPECT_TRUE(field.isRequired());
    EXPECT_TRUE(field.type().isEmpty());
    EXPECT_EQ(field.toString(), QStringLiteral("LocatorFieldInfo [alias=Street, name=Address, required=true, type=]"));
    LocatorFieldInfo copy(field);
    field.setName(QStringLiteral("x"));
    EXPECT_EQ(copy.name(), QStringLiteral("Address"));
}

TEST(LocatorServiceInfoTest, ReadAndTextForm)
{
    LocatorServiceInfo info;
    info.fromJson(QStringLiteral(R"({"serviceDescription":"Streets","spatialReference":{"wkid":4326},
        "addressFields":[{"name":"Address","alias":"A","required":false,"type":"vexaFieldTypeString"},{}],
        "singleLineAddressField":{"name":"SingleLine","type":"vexaFieldTypeString"},
        "candidateFields":[{"name":"Score","type":"vexaFieldTypeDouble"}],
        "locatorProperties":{"MinimumCandidateScore":60,"UICLSID":"x"}})"));
    EXPECT_EQ(info.addressFields().size(), 1);
    EXPECT_EQ(info.singleLineAddressField().name(), QStringLiteral("SingleLine"));
    EXPECT_EQ(info.locatorProperties().value(QStringLiteral("MinimumCandidateScore")), QStringLiteral("60"));
    EXPECT_EQ(info.toString(),
        QStringLiteral("GeocodeServiceInfo [addressFields={(LocatorFieldInfo [alias=A, name=Address, required=false, "
                       "type=vexaFieldTypeString])}, candidateFields={(LocatorFieldInfo [alias=, name=Score, "
                       "required=false, type=vexaFieldTypeDouble])}, intersectionCandidateFields={}, "
                       "locatorProperties={(MinimumCandidateScore,60)(UICLSID,x)}, serviceDescription=Streets, "
                       "spatialReference=4326]"));
    LocatorServiceInfo bare;
    bare.fromJson(QStringLiteral("{}"));
    EXPECT_TRUE(bare.locatorProperties().isEmpty());
    EXPECT_TRUE(bare.serviceDescription().isEmpty());
    EXPECT_EQ(bare.toString(),
        QStringLiteral("GeocodeServiceInfo [addressFields={}, candidateFields={}, intersectionCandidateFields={}, "
                       "locatorProperties={}, serviceDescription=, spatialReference=-1]"));
}

TEST(LocatorSettingsTest, DefaultsAndTheLimitIn64Bits)
{
    LocatorSettings settings;
    EXPECT_FALSE(settings.preloadDictionaries());
    EXPECT_FALSE(settings.cacheRelations());
    EXPECT_TRUE(settings.excludeRedundantRelations());
    EXPECT_EQ(settings.memoryLimit(), 200);
    struct Case
    {
        int megabytes;
        long long bytes;
    };
    // Shifting by 20 in 32 bits would wrap at 2048 and pass negatives on.
    const Case cases[] = { { 200, 209715200LL }, { 2048, 2147483648LL }, { 4096, 4294967296LL }, { 0, 209715200LL },
        { -5, 209715200LL } };
    for (const Case& c : cases) {
        settings.setMemoryLimit(c.megabytes);
        EXPECT_EQ(settings.memory_limit_bytes(), c.bytes) << c.megabytes;
    }
    LocatorSettings copy(settings);
    settings.setCacheRelations(true);
    EXPECT_FALSE(copy.cacheRelations());
}

} // namespace locator_values_test
