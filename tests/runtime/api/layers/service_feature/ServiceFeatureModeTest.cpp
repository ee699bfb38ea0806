// The operation modes of the service feature layer on a public map: what
// each extent change, map-ready event and request sends, cancelled
// requests that leave no trace, and the drawn features against the sqlite3
// tool's selection from the stand-in's store over random sessions.

#include "Service_feature_stand_in.h"

#include "layers/Base_mode.h"
#include "layers/On_demand_mode.h"
#include "map/LayerType.h"
#include "map/Map.h"

#include <random>

namespace service_feature_mode_test {

using namespace service_feature;

using ServiceFeatureModeTest = Service_feature_map_test;

// An absolute difference, applied to each edge on its own, so coordinates that went through a
// query's text form and back can still match.
constexpr double tolerance = 1e-9;

// The checks are non-fatal, so one call reports all four edges when several are off. The spatial
// references of the two envelopes are not compared.
void expect_envelope(const Envelope& got, const Envelope& expected)
{
    EXPECT_NEAR(got.xMin(), expected.xMin(), tolerance);
    EXPECT_NEAR(got.yMin(), expected.yMin(), tolerance);
    EXPECT_NEAR(got.xMax(), expected.xMax(), tolerance);
    EXPECT_NEAR(got.yMax(), expected.yMax(), tolerance);
}

// Points are scattered at random, not laid on a grid. Names cycle s0 to s6 by row number, so with
// 400 rows each name has 57 or 58 sites and a clause such as NAME = 's2' has matches. The tests
// read the expected ids from the store instead of fixing them here.
QJsonArray grid_sites(int count, std::mt19937& random)
{
    QJsonArray rows;
    std::uniform_real_distribution<double> x(-170, 170);
    std::uniform_real_distribution<double> y(-80, 80);
    for (int i = 0; i < count; ++i)
        rows.append(site(x(random), y(random), QStringLiteral("s%1").arg(i % 7), int(random() % 100),
            (random() % 2) ? QStringLiteral("X") : QStringLiteral("Y")));
    return rows;
}

TEST(ServiceFeatureModeCovers, InclusiveOnEveryEdge)
{
    const Envelope a(0, 0, 10, 10);
    struct Case
    {
        Envelope b;
        bool covered;
    };
    // Equal boxes count as covered, and touching is not enough: the box from x 10 to 20 shares
    // only the edge x = 10. The 10.5 case goes beyond a single edge by half a unit. A
    // default-constructed envelope is covered by nothing and, as the last check shows, covers
    // nothing.
    for (const Case& c : { Case { Envelope(0, 0, 10, 10), true }, Case { Envelope(2, 2, 8, 8), true },
             Case { Envelope(10, 0, 20, 10), false }, Case { Envelope(-1, 0, 10, 10), false },
             Case { Envelope(0, 0, 10, 10.5), false }, Case { Envelope(), false } })
        EXPECT_EQ(covers(a, c.b), c.covered) << c.b.xMin() << " " << c.b.xMax();
    EXPECT_FALSE(covers(Envelope(), a));
}

TEST_F(ServiceFeatureModeTest, OnDemandQueriesEveryNewExtent)
{
    TerrixFeatureLayer layer(sites_url(1));
    // The spy has to exist before the layer is added, because adding it already starts the first
    // query and its progress value of 0 is checked at the end.
    QSignalSpy progress(&layer, &Layer::layerProgress);
    ASSERT_TRUE(map().addLayer(&layer));
    ASSERT_TRUE(layer.isInitialized());
    ASSERT_TRUE(sent_queries(1));
    expect_envelope(query_envelope(queries()[0]), map().extent());

    // The second box lies wholly inside the first, so this also pins that an extent already
    // covered by the previous one is queried again.
    for (const Envelope& next :
        { Envelope(-50, -20, 30, 60, SpatialReference(4326)), Envelope(-40, -10, 20, 50, SpatialReference(4326)) }) {
        show(next);
        // The expected box is the extent the map reports after the move, not the one asked for, so
        // the check does not rely on the two being equal.
        const Envelope shown = map().extent();
        // The total includes the query sent on adding the layer: 3 - 1 = 2 after the box starting
        // at -50, and 3 - 0 = 3 after the other.
        ASSERT_TRUE(sent_queries(3 - (next.xMin() == -50 ? 1 : 0)));
        expect_envelope(query_envelope(queries().last()), shown);
    }
    EXPECT_TRUE(wait_for_results(progress, 1));
    EXPECT_EQ(progress.first().value(0).toInt(), 0);
    // The layer is a local while the map belongs to the fixture, so it is taken out before it is
    // destroyed. The other tests end the same way.
    map().removeLayer(&layer);
}

TEST_F(ServiceFeatureModeTest, NothingSentForAMapWithoutWidth)
{
    // Declared before the map that receives its address, so the view is destroyed after the map.
    test::Test_view narrow(0, 128);
    Map zero;
    zero.implementation()->attach_view(&narrow);
    zero.implementation()->engine_map()->graphics_ready();
    std::unique_ptr<Layer> world(test::fixture_layer(test::engine_graphics_layer(4326, -180, -90, 180, 90)));
    ASSERT_TRUE(zero.addLayer(world.get()));
    zero.implementation()->engine_map()->pulse();
    QCoreApplication::processEvents();
    TerrixFeatureLayer layer(sites_url(1));
    ASSERT_TRUE(zero.addLayer(&layer));
    ASSERT_TRUE(layer.isInitialized());
    // The call returns true although no query follows, so its result does not tell whether
    // something was sent. Adding the layer, this call and the map-ready signal are three separate
    // triggers, and the count of 0 covers them all.
    EXPECT_TRUE(layer.requery());
    emit zero.mapReady();
    EXPECT_TRUE(sent_queries(0));
    zero.removeLayer(&layer);
}

TEST_F(ServiceFeatureModeTest, SnapshotQueriesTheFullExtentOnRequestOnly)
{
    TerrixFeatureLayer layer(sites_url(1));
    layer.setOperationMode(QueryModeSnapshot);
    ASSERT_TRUE(map().addLayer(&layer));
    ASSERT_TRUE(layer.isInitialized());
    // Added to a map that was ready before: nothing until asked.
    EXPECT_TRUE(sent_queries(0));
    show(Envelope(-10, -10, 10, 10, SpatialReference(4326)));
    EXPECT_TRUE(sent_queries(0));
    EXPECT_TRUE(layer.requery());
    ASSERT_TRUE(sent_queries(1));
    // The query carries the whole world box, although the map was just moved to the 20 by 20
    // degree box around the origin.
    expect_envelope(query_envelope(queries()[0]), Envelope(-180, -90, 180, 90));
    // A later map-ready event asks again.
    emit map().mapReady();
    EXPECT_TRUE(sent_queries(2));

    // The same definition expression twice reloads once; a started snapshot
    // reloads on refresh.
    layer.setDefinitionExpression(QStringLiteral("POP > 1"));
    layer.setDefinitionExpression(QStringLiteral("POP > 1"));
    ASSERT_TRUE(sent_queries(3));
    EXPECT_EQ(item_value(queries().last(), QStringLiteral("where")), QStringLiteral("POP > 1"));
    // A visible layer and a hidden one both return false here; only the query count tells them
    // apart, rising to 4 for this call and staying there once the layer is hidden.
    EXPECT_FALSE(layer.refresh());
    EXPECT_TRUE(sent_queries(4));
    layer.setVisible(false);
    EXPECT_FALSE(layer.refresh());
    EXPECT_TRUE(sent_queries(4));
    map().removeLayer(&layer);
}

// A snapshot layer in a map that is not ready yet: one query for the full
// extent when the map reports ready.
TEST_F(ServiceFeatureModeTest, SnapshotQueriesAtMapReady)
{
    // This test needs a map of its own, since the fixture's map is ready before a test adds its
    // layer.
    test::Attached_map fresh;
    std::unique_ptr<Layer> world(test::fixture_layer(test::engine_graphics_layer(4326, -180, -90, 180, 90)));
    TerrixFeatureLayer layer(sites_url(1));
    layer.setOperationMode(QueryModeSnapshot);
    ASSERT_TRUE(fresh.map.addLayer(world.get()));
    ASSERT_TRUE(fresh.map.addLayer(&layer));
    // A precondition: if the map were ready already, the zero count below would say nothing about
    // waiting for the signal.
    ASSERT_FALSE(fresh.map.isMapReady());
    EXPECT_TRUE(sent_queries(0));
    fresh.step();
    ASSERT_TRUE(wait_until([&fresh] { return fresh.map.isMapReady(); }));
    ASSERT_TRUE(sent_queries(1));
    expect_envelope(query_envelope(queries()[0]), Envelope(-180, -90, 180, 90));
    fresh.map.removeLayer(&layer);
}

TEST_F(ServiceFeatureModeTest, SelectionOnlyNeverQueriesByItself)
{
    TerrixFeatureLayer layer(sites_url(1));
    layer.setOperationMode(QueryModeSelectionOnly);
    ASSERT_TRUE(map().addLayer(&layer));
    // True is returned here as well, although this mode sends nothing on a requery, a map-ready
    // signal or a move.
    EXPECT_TRUE(layer.requery());
    emit map().mapReady();
    show(Envelope(-10, -10, 10, 10, SpatialReference(4326)));
    EXPECT_TRUE(sent_queries(0));
    // An on-demand layer's refresh only answers visibility.
    TerrixFeatureLayer viewed(sites_url(1));
    // This layer has no mode set and is in no map. Its requery returns false, while refresh
    // returns true because the layer is visible.
    EXPECT_FALSE(viewed.requery());
    EXPECT_TRUE(viewed.refresh());
    map().removeLayer(&layer);
}

TEST_F(ServiceFeatureModeTest, EmptyExtentSendsNothing)
{
    TerrixFeatureLayer layer(sites_url(7));
    layer.setOperationMode(QueryModeSnapshot);
    ASSERT_TRUE(map().addLayer(&layer));
    QSignalSpy progress(&layer, &Layer::layerProgress);
    EXPECT_TRUE(layer.requery());
    // Checked without waiting, so the progress value of 0 must be emitted inside requery itself.
    // The spy was attached after the layer was added, so nothing earlier is counted.
    ASSERT_EQ(progress.count(), 1);
    EXPECT_EQ(progress.first().value(0).toInt(), 0);
    EXPECT_TRUE(sent_queries(0));
    map().removeLayer(&layer);
}

// A mode request cancelled by a newer one changes nothing and reports
// nothing; the selection carries over by object id.
TEST_F(ServiceFeatureModeTest, CancelledRequestsLeaveNoTrace)
{
    // Object ids follow the order of the rows: the western site becomes 1 and the eastern site 2.
    load_sites(1, QJsonArray { site(-60, 0, "w", 1, "X"), site(60, 0, "e", 2, "X") });
    // Set before the layer is added, so the first result holds only the site at x = -60; the one
    // at 60 is outside -90 to -30.
    show(Envelope(-90, -45, -30, 15, SpatialReference(4326)));
    TerrixFeatureLayer layer(sites_url(1));
    QSignalSpy progress(&layer, &Layer::layerProgress);
    ASSERT_TRUE(map().addLayer(&layer));
    ASSERT_TRUE(wait_for_results(progress, 1));
    ASSERT_EQ(drawn_object_ids(layer), (QList<qint64> { 1 }));
    layer.selectGraphic(layer.graphicIds().first());

    // A slow answer for the west is overtaken by the east.
    arm(*server, "query", "slow", 1.5);
    show(Envelope(-100, -50, -20, 30, SpatialReference(4326)));
    // Follows the western move at once, while that query's answer is still held back for 1.5
    // seconds.
    show(Envelope(20, -30, 100, 50, SpatialReference(4326)));
    QSignalSpy errors(&layer, &TerrixFeatureLayer::featureLayerError);
    // The first result came from the initial extent, so the second one must be the east's.
    ASSERT_TRUE(wait_for_results(progress, 2));
    EXPECT_EQ(drawn_object_ids(layer), (QList<qint64> { 2 }));
    // The slow one arrives and is dropped.
    QTest::qWait(1800);
    // The wait of 1800 ms outlasts the delay of 1.5 s, so the late western answer has had time to
    // arrive before this second look.
    EXPECT_EQ(drawn_object_ids(layer), (QList<qint64> { 2 }));
    // Feature 1 was selected, but the eastern result does not hold it, so there is nothing for the
    // selection to carry over to.
    EXPECT_TRUE(selected_object_ids(layer).isEmpty());
    EXPECT_EQ(errors.count(), 0);
    // A progress value of 100 marks an applied result. The initial extent and the east give two; a
    // third would mean that the dropped answer had been reported too.
    int applied = 0;
    for (const QList<QVariant>& arguments : progress)
        applied += arguments.value(0).toInt() == 100 ? 1 : 0;
    EXPECT_EQ(applied, 2);

    // A result holding the selected feature keeps it selected, as a new
    // graphic.
    const qint64 before = layer.graphicIds().first();
    layer.selectGraphic(before);
    show(Envelope(0, -50, 100, 50, SpatialReference(4326)));
    ASSERT_TRUE(wait_for_results(progress, 3));
    EXPECT_EQ(selected_object_ids(layer), (QList<qint64> { 2 }));
    // Selection ids are graphic ids, and these change with each result even when the object id
    // stays 2. An id kept from before a reload no longer names the selected graphic.
    EXPECT_NE(layer.selectionIds(), (QList<qint64> { before }));
    map().removeLayer(&layer);
}

TEST_F(ServiceFeatureModeTest, ProjectedCollectionNeededForTheMap)
{
    FeatureSet set;
    set.setJson(QStringLiteral(R"({"spatialReference":{"wkid":3857},"features":[{"attributes":{"OBJECTID":1},)"
                               R"("geometry":{"x":1,"y":2,"spatialReference":{"wkid":3857}}}]})"));
    TerrixFeatureLayer layer(
        QStringLiteral(R"({"name":"c","type":"Feature Layer","objectIdField":"OBJECTID",)"
                       R"("extent":{"xmin":0,"ymin":0,"xmax":10,"ymax":10,"spatialReference":{"wkid":3857}}})"),
        &set, QueryModeSnapshot);
    // Attached before the layer is added, because the error is expected during that call and is
    // counted right after it without waiting.
    QSignalSpy error(&layer, &Layer::layerCreateError);
    map().addLayer(&layer);
    ASSERT_EQ(error.count(), 1);
    EXPECT_EQ(error.first().value(0).toString(), QStringLiteral("The Feature collection need to be projected."));
    EXPECT_EQ(layer.status(), LayerStatusErrored);
    // The collection does hold one feature, so zero shows that none of it was taken in after the
    // error.
    EXPECT_EQ(layer.numberOfGraphics(), 0);
    map().removeLayer(&layer);
}

// Random sessions: definition expressions, extents and New selections; after
// each settled step the drawn and selected object ids are what SQLite
// selects from the store with the same clause and box.
TEST_F(ServiceFeatureModeTest, DrawnFeaturesAreWhatSqliteSelects)
{
    // A fixed seed repeats the same sequence of draws on each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(225);
    load_sites(1, grid_sites(400, random));
    const QJsonObject summary = feature_control(*server, QJsonObject { { "summary", "brief" } });
    const QString database = summary.value("database").toString();
    const QString view_sql = summary.value("views").toObject().value("Sites/1").toString();
    ASSERT_FALSE(view_sql.isEmpty());

    TerrixFeatureLayer layer(sites_url(1));
    QSignalSpy progress(&layer, &Layer::layerProgress);
    QSignalSpy selected(&layer, &TerrixFeatureLayer::selectFeaturesComplete);
    ASSERT_TRUE(map().addLayer(&layer));
    // Running total of finished results, not a count per step. It starts at 1 for the query sent
    // on adding the layer, and must go up for whatever finishes a request, or a later wait would
    // be met by an old result.
    int results = 1;
    ASSERT_TRUE(wait_for_results(progress, results));
    const QStringList definitions { "", "POP > 50", "STATE = 'X'", "NAME IN ('s1', 's3') OR POP < 10" };
    const QStringList selections { "POP < 30", "NAME = 's2'", "STATE = 'Y' AND POP > 70" };
    // The ranges keep each box inside the world: x reaches at most 120 + 60 = 180 and y at most 20
    // + 60 = 80.
    std::uniform_real_distribution<double> corner(-170, 120);
    std::uniform_real_distribution<double> size(10, 60);
    int agreed = 0;
    constexpr int sessions = 40;
    for (int i = 0; i < sessions; ++i) {
        const QString definition = definitions[int(random() % unsigned(definitions.size()))];
        layer.setDefinitionExpression(definition);
        const double x = corner(random);
        const double side = size(random);
        const double y = std::uniform_real_distribution<double>(-80, 20)(random);
        show(Envelope(x, y, x + side, y + side, SpatialReference(4326)));
        // The total goes up by one for the new definition and the move together: the pair is
        // expected to end in a single applied result.
        ASSERT_TRUE(wait_for_results(progress, ++results)) << i;
        const Envelope box = map().extent();
        // An empty definition becomes 1, which SQLite takes as true. The brackets matter for the
        // definition with OR: without them, AND would bind tighter and the box would limit only
        // POP < 10, letting in each s1 and s3 site.
        const QString filter = definition.isEmpty() ? QStringLiteral("1") : QStringLiteral("(%1)").arg(definition);
        // An overlap test with edges included: for a box from x = 10 to 40, a point at 40 passes,
        // since 40 <= 40 and 40 >= 10. Seventeen significant digits bring a double back exactly,
        // so a site near an edge is not moved across it by rounding.
        const QString within = QStringLiteral("_xmin <= %1 AND _xmax >= %2 AND _ymin <= %3 AND _ymax >= %4")
                                   .arg(box.xMax(), 0, 'g', 17)
                                   .arg(box.xMin(), 0, 'g', 17)
                                   .arg(box.yMax(), 0, 'g', 17)
                                   .arg(box.yMin(), 0, 'g', 17);
        const QList<qint64> drawn_expected = sqlite_ids(database, view_sql, filter + " AND " + within);
        bool same = drawn_object_ids(layer) == drawn_expected;
        EXPECT_EQ(drawn_object_ids(layer), drawn_expected) << i << " " << definition.toStdString();

        if (i % 2 == 0) {
            const QString selection = selections[int(random() % unsigned(selections.size()))];
            // Drops the signals of earlier steps, because the wait below looks for a count of
            // exactly 1.
            selected.clear();
            layer.selectFeatures(where_query(selection), SelectionMethodNew);
            ASSERT_TRUE(wait_until([&selected] { return selected.count() == 1; }));
            // The signal hands over a feature set by pointer, and the test releases it after use.
            delete selected.first().value(0).value<FeatureSet*>();
            // The selection's own request adds a finished result as well. Without this, the next
            // step's wait could be met before its extent was drawn.
            ++results;
            // The box is left out on purpose of the comparison: a selection follows the definition
            // and its own clause, and may pick sites outside the visible extent.
            const QList<qint64> chosen = sqlite_ids(database, view_sql, filter + " AND (" + selection + ")");
            EXPECT_EQ(selected_object_ids(layer), chosen) << i << " " << selection.toStdString();
            // Selected features are drawn even outside the extent, so the drawn set is the union.
            // Sorting comes first because unique removes only neighbouring duplicates: 1, 4 joined
            // with 2, 4 becomes 1, 2, 4.
            QList<qint64> both = drawn_expected + chosen;
            std::sort(both.begin(), both.end());
            both.erase(std::unique(both.begin(), both.end()), both.end());
            EXPECT_EQ(drawn_object_ids(layer), both) << i;
            same = same && selected_object_ids(layer) == chosen && drawn_object_ids(layer) == both;
        }
        agreed += same ? 1 : 0;
    }
    EXPECT_EQ(agreed, sessions);
    map().removeLayer(&layer);
}

// A burst of extent changes: only the last one's result is drawn.
TEST_F(ServiceFeatureModeTest, BurstOfExtentChangesDrawsTheLast)
{
    std::mt19937 random(100);
    load_sites(1, grid_sites(300, random));
    TerrixFeatureLayer layer(sites_url(1));
    ASSERT_TRUE(map().addLayer(&layer));
    QSignalSpy errors(&layer, &TerrixFeatureLayer::featureLayerError);
    // Each box is 70 degrees wide and moves one degree east, so neighbours share most of their
    // sites. The last one starts from x = -71 and ends at -1.
    for (int i = 0; i < 100; ++i)
        show(Envelope(-170 + i, -60, -100 + i, 10, SpatialReference(4326)));
    const Envelope last = map().extent();
    // Read once from the store for the final extent. No definition is set on this layer, so the
    // box is the whole condition.
    const QList<qint64> expected = [&] {
        const QJsonObject summary = feature_control(*server, QJsonObject { { "summary", "brief" } });
        return sqlite_ids(summary.value("database").toString(),
            summary.value("views").toObject().value("Sites/1").toString(),
            QStringLiteral("_xmin <= %1 AND _xmax >= %2 AND _ymin <= %3 AND _ymax >= %4")
                .arg(last.xMax(), 0, 'g', 17)
                .arg(last.xMin(), 0, 'g', 17)
                .arg(last.yMax(), 0, 'g', 17)
                .arg(last.yMin(), 0, 'g', 17));
    }();
    // Waits for the ids themselves instead of a number of results, as the count of requests that
    // finish before being overtaken is not fixed.
    ASSERT_TRUE(wait_until([&] { return drawn_object_ids(layer) == expected; }));
    // Requests still running end without changing it.
    QTest::qWait(500);
    EXPECT_EQ(drawn_object_ids(layer), expected);
    // The graphic count is compared too, so a feature drawn twice or left over from an earlier
    // extent would show.
    EXPECT_EQ(layer.numberOfGraphics(), expected.size());
    // Overtaken requests must end quietly and not surface as layer errors.
    EXPECT_EQ(errors.count(), 0);
    map().removeLayer(&layer);
}

} // namespace service_feature_mode_test
