/*
 * Checks how FeatureServiceInfo reads a feature service's root document, using a fixture file and
 * short inline texts. Each test builds its own object, calls fromJson with a document and a
 * service URL, then reads the getters. The URL is state the object keeps: layer URLs are built
 * from it, and a later call with an empty one falls back to it. The tests also fix who owns the
 * layer infos, which are QObjects held by pointer: re-reading, copying and replacing each decide
 * which of them live on.
 */
#include "features/FeatureLayerInfo.h"
#include "features/FeatureServiceInfo.h"

#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace feature_service_info_test {

using namespace VexaRuntimeQt;

const QString service_url = QStringLiteral("http://127.0.0.1:1/rest/services/City/FeatureServer");

QString root_fixture()
{
    // The macro must expand to a string literal, as it is joined to the path at compile time. A
    // failed open does not stop the test here; it yields an empty document and the caller's checks
    // then fail.
    QFile file(QStringLiteral(TF_FEATURES_TEST_DIR "/fixtures/feature_service_root.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

TEST(FeatureServiceInfoTest, EveryMemberOfTheRoot)
{
    FeatureServiceInfo info;
    EXPECT_TRUE(info.isEmpty());
    // NaN stands for an unset default Z. It compares unequal even to itself, so only isnan can
    // test for it.
    EXPECT_TRUE(std::isnan(info.defaultZ()));
    info.fromJson(root_fixture(), service_url);
    EXPECT_FALSE(info.isEmpty());
    EXPECT_EQ(info.version(), QStringLiteral("10.3"));
    EXPECT_EQ(info.serviceDescription(), QStringLiteral("City assets"));
    EXPECT_EQ(info.description(), QStringLiteral("Hydrants and inspections"));
    EXPECT_EQ(info.copyrightText(), QStringLiteral("City"));
    EXPECT_TRUE(info.hasVersionedData());
    EXPECT_TRUE(info.isDisconnectedEditingSupported());
    EXPECT_TRUE(info.hasStaticData());
    EXPECT_EQ(info.supportedQueryFormats(), QStringLiteral("JSON"));
    EXPECT_EQ(info.maximumRecordCount(), 2000);
    EXPECT_EQ(info.capabilities(), QStringLiteral("Query,Sync"));
    EXPECT_EQ(info.units(), QStringLiteral("vexaDecimalDegrees"));
    EXPECT_TRUE(info.allowGeometryUpdates());
    EXPECT_TRUE(info.isSyncEnabled());
    EXPECT_EQ(info.defaultZ(), 3.0);
    // The value 3.0 is reported although the flag is off, so a caller has to look at both.
    EXPECT_FALSE(info.isDefaultZEnabled());
    EXPECT_TRUE(info.syncCapabilities().supportsAsync());
    EXPECT_TRUE(info.syncCapabilities().supportsPerReplicaSync());
    EXPECT_FALSE(info.syncCapabilities().supportsPerLayerSync());
    EXPECT_TRUE(info.editorTrackingInfo().enableEditorTracking());
    EXPECT_EQ(info.spatialReference().wkid(), 4326);
    // ASSERT rather than EXPECT, because first() and at() below need the elements to exist.
    ASSERT_EQ(info.tables().size(), 2);
    EXPECT_EQ(info.tables().first().toString(), QStringLiteral("Tables [id=3, name=Owners]"));
    ASSERT_EQ(info.layers().size(), 2);
    EXPECT_EQ(info.layers().at(0)->url(), service_url + QStringLiteral("/0"));
    // The suffix is the layer's id, not its position: the second entry has id 2 and so ends in /2.
    EXPECT_EQ(info.layers().at(1)->url(), service_url + QStringLiteral("/2"));
    EXPECT_EQ(info.layers().at(1)->name(), QStringLiteral("Valves"));
}

TEST(FeatureServiceInfoTest, LayerUrlsWithoutAServiceUrl)
{
    FeatureServiceInfo info;
    // No entry is skipped. One without an id and one that is not an object both become layer infos
    // with id 0, so four entries give /0, /2, /0, /0.
    info.fromJson(QStringLiteral(R"({"layers":[{"id":0},{"id":2},{"name":"no id"},"not an object"]})"), QString());
    ASSERT_EQ(info.layers().size(), 4);
    EXPECT_EQ(info.layers().at(0)->url(), QStringLiteral("/0"));
    EXPECT_EQ(info.layers().at(1)->url(), QStringLiteral("/2"));
    EXPECT_EQ(info.layers().at(2)->url(), QStringLiteral("/0"));
    EXPECT_EQ(info.layers().at(3)->url(), QStringLiteral("/0"));
    // Having layers does not count here: the information still calls itself empty with four of
    // them.
    EXPECT_TRUE(info.isEmpty());
}

TEST(FeatureServiceInfoTest, SecondDocumentReplacesListsAndKeepsPresentOnlyMembers)
{
    FeatureServiceInfo info;
    info.fromJson(root_fixture(), service_url);
    // QPointer turns null when its object is deleted, which lets the test see a deletion without
    // touching freed memory.
    QPointer<FeatureLayerInfo> old_layer = info.layers().first();
    QObject keeper;
    QPointer<FeatureLayerInfo> kept_layer = info.layers().at(1);
    // Changing the parent takes the layer out of the information's ownership, so the next read
    // must leave it alive; keeper deletes it at the end.
    kept_layer->setParent(&keeper);
    const SyncCapabilities sync_before = info.syncCapabilities();

    // An empty URL keeps the earlier one, hence the full URL for layer 7 below, and an empty
    // syncCapabilities object changes nothing. The missing tables member, by contrast, empties
    // that list.
    info.fromJson(QStringLiteral(R"({"layers":[{"id":7}],"syncCapabilities":{}})"), QString());
    EXPECT_TRUE(old_layer.isNull());
    EXPECT_FALSE(kept_layer.isNull());
    ASSERT_EQ(info.layers().size(), 1);
    EXPECT_EQ(info.layers().first()->url(), service_url + QStringLiteral("/7"));
    EXPECT_EQ(info.url(), service_url);
    EXPECT_TRUE(info.tables().isEmpty());
    EXPECT_TRUE(info.hasStaticData());
    EXPECT_TRUE(info.isSyncEnabled());
    EXPECT_EQ(info.supportedQueryFormats(), QStringLiteral("JSON"));
    EXPECT_EQ(info.spatialReference().wkid(), 4326);
    // Texts and the record count are always assigned; zDefault reads NaN.
    EXPECT_EQ(info.serviceDescription(), QString());
    EXPECT_EQ(info.maximumRecordCount(), 0);
    EXPECT_TRUE(std::isnan(info.defaultZ()));
    EXPECT_EQ(info.syncCapabilities().supportsAsync(), sync_before.supportsAsync());
    // Comparing with the earlier copy would also pass if both were false, so the value itself is
    // checked too.
    EXPECT_TRUE(info.syncCapabilities().supportsAsync());

    // Text that cannot be parsed still clears the layers, while the flags keep their last values.
    info.fromJson(QStringLiteral("not json"), QString());
    EXPECT_TRUE(info.layers().isEmpty());
    EXPECT_TRUE(info.hasStaticData());
}

TEST(FeatureServiceInfoTest, InitialExtentInTheServiceReference)
{
    FeatureServiceInfo info;
    info.fromJson(root_fixture(), service_url);
    const Envelope projected = info.initialExtent();
    EXPECT_EQ(projected.spatialReference().wkid(), 4326);
    // -13637000 m and 4538000 m in Web Mercator, in degrees.
    EXPECT_NEAR(projected.xMin(), -13637000.0 / 6378137.0 * 180.0 / M_PI, 1e-6);
    // Inverse Mercator latitude, 2 * atan(exp(y / R)) - pi / 2, with R = 6378137. The corner comes
    // to about -122.50 degrees east and 37.71 degrees north.
    EXPECT_NEAR(projected.yMin(), (2 * std::atan(std::exp(4538000.0 / 6378137.0)) - M_PI / 2) * 180.0 / M_PI, 1e-6);
    EXPECT_EQ(info.fullExtent().spatialReference().wkid(), 4326);

    // Without a service reference the full extent's is the target.
    FeatureServiceInfo mercator;
    mercator.fromJson(QStringLiteral(R"({
        "initialExtent":{"xmin":1,"ymin":2,"xmax":3,"ymax":4,"spatialReference":{"wkid":3857}},
        "fullExtent":{"xmin":0,"ymin":0,"xmax":10,"ymax":10,"spatialReference":{"wkid":3857}}})"),
        service_url);
    EXPECT_EQ(mercator.initialExtent().spatialReference().wkid(), 3857);
    // Source and target reference are the same, so the coordinate has to come back exactly,
    // without a tolerance.
    EXPECT_EQ(mercator.initialExtent().xMin(), 1.0);
    EXPECT_TRUE(FeatureServiceInfo().initialExtent().isEmpty());
}

TEST(FeatureServiceInfoTest, CopiesCloneTheLayerInfos)
{
    // Held by pointer so that the source can be destroyed before its copies are read. Copies that
    // shared its layer infos would then hold dangling pointers.
    auto source = std::make_unique<FeatureServiceInfo>();
    source->fromJson(root_fixture(), service_url);
    FeatureServiceInfo copy(*source);
    FeatureServiceInfo assigned;
    assigned = *source;
    EXPECT_NE(copy.layers().first(), source->layers().first());
    source.reset();
    ASSERT_EQ(copy.layers().size(), 2);
    EXPECT_EQ(copy.layers().at(1)->url(), service_url + QStringLiteral("/2"));
    EXPECT_EQ(assigned.layers().at(0)->name(), QStringLiteral("Hydrants"));
    EXPECT_EQ(copy.syncCapabilities().supportsAsync(), true);

    // Layer infos handed over join the information; one handed in again stays.
    FeatureLayerInfo* own = copy.layers().first();
    // This layer is left out of the new list, so setLayerInfos must delete it.
    QPointer<FeatureLayerInfo> dropped = copy.layers().at(1);
    // Created without a parent and never deleted here, since setLayerInfos takes it over.
    auto* added = new FeatureLayerInfo(nullptr);
    copy.setLayerInfos({ own, added });
    EXPECT_TRUE(dropped.isNull());
    EXPECT_EQ(copy.layers(), (QList<FeatureLayerInfo*> { own, added }));
}

} // namespace feature_service_info_test
