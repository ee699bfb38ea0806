// The query road of the service feature layer against the stand-in: how a
// query is completed with the layer's settings, how results change the
// graphics and the selection, failures that leave both as they were, and
// related records.

#include "Service_feature_stand_in.h"

#include "core/TimeExtent.h"
#include "query/RelatedRecordSet.h"

#include <QPointer>

#include <cmath>

namespace service_feature_query_test {

using namespace service_feature;

using ServiceFeatureQueryTest = Service_feature_test;

QJsonArray three_sites()
{
    return QJsonArray { site(1, 1, "a", 5, "X"), site(2, 2, "b", 20, "X"), site(3, 3, "c", 30, "Y") };
}

TEST_F(ServiceFeatureQueryTest, WhereKeepsTheLayersFilter)
{
    std::unique_ptr<TerrixFeatureLayer> layer = initialised(1);
    Terrix_feature_layer_impl* impl = layer->feature_implementation();
    struct Case
    {
        QString definition;
        QString where;
        QString sent;
    };
    for (const Case& c : { Case { "POP > 10", "STATE = 'X'", "(POP > 10) AND (STATE = 'X')" },
             Case { "   ", "A = 1", "A = 1" }, Case { "", "", "" }, Case { "POP > 10", "  ", "POP > 10" },
             Case { "NAME = 'a' OR NAME = 'b'", "STATE = 'Y'", "(NAME = 'a' OR NAME = 'b') AND (STATE = 'Y')" } }) {
        layer->setDefinitionExpression(c.definition);
        EXPECT_EQ(impl->build_query(where_query(c.where)).where(), c.sent) << c.definition.toStdString();
    }

    // On the wire, and the caller's OR stays inside the layer's filter.
    load_sites(5, three_sites());
    std::unique_ptr<TerrixFeatureLayer> filtered = initialised(5);
    QSignalSpy done(filtered.get(), &TerrixFeatureLayer::queryFeaturesComplete);
    filtered->queryFeatures(where_query(QStringLiteral("STATE = 'Y' OR NAME = 'a'")));
    ASSERT_TRUE(wait_until([&done] { return done.count() == 1; }));
    ASSERT_EQ(queries().size(), 1);
    EXPECT_EQ(item_value(queries()[0], QStringLiteral("where")),
        QStringLiteral("(POP > 10) AND (STATE = 'Y' OR NAME = 'a')"));
    std::unique_ptr<FeatureSet> set(done.first().value(0).value<FeatureSet*>());
    EXPECT_EQ(object_ids_of(set->features()), (QList<qint64> { 3 }));
}

TEST_F(ServiceFeatureQueryTest, QueryCompletedWithTheLayersSettings)
{
    std::unique_ptr<TerrixFeatureLayer> viewed = initialised(1);
    Terrix_feature_layer_impl* impl = viewed->feature_implementation();
    EXPECT_EQ(impl->build_query(Query()).outFields(), QStringList { "*" });
    Query asked;
    asked.setOutFields({ QStringLiteral("ID") });
    EXPECT_EQ(impl->build_query(asked).outFields(), QStringList { "ID" });
    viewed->setOutFields({ QStringLiteral("NAME") });
    EXPECT_EQ(impl->build_query(asked).outFields(), (QStringList { "NAME", "OBJECTID" }));

    // The offset only for a layer that is not edited.
    viewed->setMaxAllowableOffset(10);
    EXPECT_EQ(impl->build_query(Query()).maxAllowableOffset(), 10);
    std::unique_ptr<TerrixFeatureLayer> edited = initialised(0);
    edited->setMaxAllowableOffset(10);
    EXPECT_NE(edited->feature_implementation()->build_query(Query()).maxAllowableOffset(), 10);

    // The layer's spatial reference; time only for a time-aware layer.
    EXPECT_EQ(impl->build_query(Query()).outSpatialReference().wkid(), 4326);
    TimeExtent interval;
    viewed->setTimeInterval(&interval);
    edited->setTimeInterval(&interval);
    EXPECT_EQ(impl->build_query(Query()).timeExtent(), nullptr);
    EXPECT_NE(edited->feature_implementation()->build_query(Query()).timeExtent(), nullptr);
    // No mode query ran (no map).
    EXPECT_TRUE(queries().isEmpty());
}

TEST_F(ServiceFeatureQueryTest, NewSelectionInSelectionOnlyModeDrawsExactlyTheResult)
{
    load_sites(1, three_sites());
    std::unique_ptr<TerrixFeatureLayer> layer = initialised(1, QueryModeSelectionOnly);
    layer->addGraphic(drawn_graphic(1));
    layer->addGraphic(drawn_graphic(99));
    QSignalSpy selected(layer.get(), &TerrixFeatureLayer::selectFeaturesComplete);
    layer->selectFeatures(where_query(QStringLiteral("POP > 10")), SelectionMethodNew);
    ASSERT_TRUE(wait_until([&selected] { return selected.count() == 1; }));
    EXPECT_EQ(drawn_object_ids(*layer), (QList<qint64> { 2, 3 }));
    EXPECT_EQ(selected_object_ids(*layer), (QList<qint64> { 2, 3 }));
    std::unique_ptr<FeatureSet> set(selected.first().value(0).value<FeatureSet*>());
    EXPECT_EQ(set->thread(), layer->thread());

    // Subtract in this mode removes what it names.
    selected.clear();
    layer->selectFeatures(where_query(QStringLiteral("NAME = 'b'")), SelectionMethodSubtract);
    ASSERT_TRUE(wait_until([&selected] { return selected.count() == 1; }));
    delete selected.first().value(0).value<FeatureSet*>();
    EXPECT_EQ(drawn_object_ids(*layer), (QList<qint64> { 3 }));
}

TEST_F(ServiceFeatureQueryTest, SubtractInSnapshotUnselectsAndKeeps)
{
    load_sites(1, three_sites());
    std::unique_ptr<TerrixFeatureLayer> layer = initialised(1, QueryModeSnapshot);
    for (qint64 id : { 1, 2, 3 })
        layer->addSelectedGraphic(drawn_graphic(id));
    EXPECT_EQ(selected_object_ids(*layer), (QList<qint64> { 1, 2, 3 }));
    QSignalSpy selected(layer.get(), &TerrixFeatureLayer::selectFeaturesComplete);
    QSignalSpy echoed(layer.get(), &TerrixFeatureLayer::selectFeatureComplete);
    layer->selectFeatures(where_query(QStringLiteral("STATE = 'X'")), SelectionMethodSubtract);
    ASSERT_TRUE(wait_until([&selected] { return selected.count() == 1; }));
    EXPECT_EQ(echoed.count(), 1);
    EXPECT_EQ(drawn_object_ids(*layer), (QList<qint64> { 1, 2, 3 }));
    EXPECT_EQ(selected_object_ids(*layer), (QList<qint64> { 3 }));
    delete selected.first().value(0).value<FeatureSet*>();

    // Add replaces the drawn graphics by selected ones of the result.
    selected.clear();
    layer->selectFeatures(where_query(QStringLiteral("NAME = 'a'")), SelectionMethodAdd);
    ASSERT_TRUE(wait_until([&selected] { return selected.count() == 1; }));
    delete selected.first().value(0).value<FeatureSet*>();
    EXPECT_EQ(drawn_object_ids(*layer), (QList<qint64> { 1, 2, 3 }));
    EXPECT_EQ(selected_object_ids(*layer), (QList<qint64> { 1, 3 }));
}

TEST_F(ServiceFeatureQueryTest, QueryReplacesDrawnFeaturesOnlyAndTheSetStaysTheCallers)
{
    load_sites(1, three_sites());
    std::unique_ptr<TerrixFeatureLayer> layer = initialised(1);
    layer->addGraphic(drawn_graphic(1));
    // An object id beyond 32 bits whose low bits are 1 is another feature.
    layer->addGraphic(drawn_graphic((qint64(1) << 32) + 1));
    QSignalSpy done(layer.get(), &TerrixFeatureLayer::queryFeaturesComplete);
    layer->queryFeatures(where_query(QStringLiteral("OBJECTID IN (1, 2)")));
    ASSERT_TRUE(wait_until([&done] { return done.count() == 1; }));
    std::unique_ptr<FeatureSet> set(done.first().value(0).value<FeatureSet*>());
    ASSERT_EQ(object_ids_of(set->features()), (QList<qint64> { 1, 2 }));
    EXPECT_EQ(drawn_object_ids(*layer), (QList<qint64> { 1, (qint64(1) << 32) + 1 }));
    QList<Graphic*> drawn;
    for (const qint64 id : layer->graphicIds())
        drawn.append(layer->graphic(id));
    const auto replaced = std::find_if(drawn.begin(), drawn.end(),
        [](Graphic* g) { return g->attributeValue(QStringLiteral("OBJECTID")).toLongLong() == 1; });
    ASSERT_NE(replaced, drawn.end());
    EXPECT_EQ((*replaced)->attributeValue(QStringLiteral("NAME")).toString(), QStringLiteral("a"));
    EXPECT_FALSE(set->features().contains(*replaced));
    for (Graphic* feature : set->features())
        EXPECT_EQ(feature->thread(), layer->thread());

    // The receiver deletes its set: the layer's graphics stay.
    QPointer<Graphic> kept = *replaced;
    set.reset();
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(layer->numberOfGraphics(), 2);
}

TEST_F(ServiceFeatureQueryTest, ServiceErrorsLeaveGraphicsAndSelection)
{
    load_sites(1, three_sites());
    for (const char* mode : { "jsonError", "html", "truncated" }) {
        std::unique_ptr<TerrixFeatureLayer> layer = initialised(1, QueryModeSelectionOnly);
        layer->addSelectedGraphic(drawn_graphic(1));
        layer->addGraphic(drawn_graphic(2));
        QSignalSpy layer_error(layer.get(), &TerrixFeatureLayer::featureLayerError);
        QSignalSpy select_error(layer.get(), &TerrixFeatureLayer::selectFeaturesError);
        QSignalSpy query_error(layer.get(), &TerrixFeatureLayer::queryFeaturesError);
        QSignalSpy selected(layer.get(), &TerrixFeatureLayer::selectFeaturesComplete);
        QList<int> order;
        QObject::connect(layer.get(), &TerrixFeatureLayer::featureLayerError, [&order] { order.append(0); });
        QObject::connect(layer.get(), &TerrixFeatureLayer::selectFeaturesError, [&order] { order.append(1); });
        arm(*server, "query", mode);
        layer->selectFeatures(where_query(QStringLiteral("POP > 0")), SelectionMethodNew);
        ASSERT_TRUE(wait_until([&select_error] { return select_error.count() == 1; })) << mode;
        EXPECT_EQ(order, (QList<int> { 0, 1 })) << mode;
        EXPECT_EQ(selected.count(), 0);
        EXPECT_FALSE(select_error.first().value(0).value<ServiceError>().message().isEmpty());
        EXPECT_EQ(drawn_object_ids(*layer), (QList<qint64> { 1, 2 })) << mode;
        EXPECT_EQ(selected_object_ids(*layer), (QList<qint64> { 1 })) << mode;

        arm(*server, "query", mode);
        layer->queryFeatures(where_query(QStringLiteral("POP > 0")));
        ASSERT_TRUE(wait_until([&query_error] { return query_error.count() == 1; })) << mode;
        EXPECT_EQ(layer_error.count(), 2);
        EXPECT_EQ(drawn_object_ids(*layer), (QList<qint64> { 1, 2 })) << mode;
    }
}

TEST_F(ServiceFeatureQueryTest, CollectionsAnswerEveryQueryWithTheirError)
{
    FeatureSet set;
    TerrixFeatureLayer layer(
        QStringLiteral(R"({"name":"c","type":"Feature Layer","objectIdField":"OBJECTID"})"), &set, QueryModeSnapshot);
    layer.initialize();
    QList<QString> order;
    QObject::connect(&layer, &TerrixFeatureLayer::featureLayerError,
        [&order](const ServiceError& e) { order.append("layer " + QString::number(e.code()) + " " + e.message()); });
    QObject::connect(&layer, &TerrixFeatureLayer::queryFeaturesError,
        [&order](const ServiceError& e) { order.append("query " + e.message() + e.details()); });
    QObject::connect(&layer, &TerrixFeatureLayer::selectFeaturesError,
        [&order](const ServiceError& e) { order.append("select " + e.message()); });
    QObject::connect(&layer, &TerrixFeatureLayer::queryRelatedRecordsError,
        [&order](const ServiceError& e) { order.append("related " + e.message()); });
    layer.queryFeatures(Query());
    layer.selectFeatures(Query(), SelectionMethodNew);
    layer.queryRelatedRecords({ 1 }, 0, {}, false);
    const QString message = QStringLiteral("Feature Collections do not support querying.");
    EXPECT_EQ(order,
        (QList<QString> { "layer -1 " + message, "query " + message, "layer -1 " + message, "select " + message,
            "layer -1 " + message, "related " + message }));
    EXPECT_FALSE(layer.requery());
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(ServiceFeatureQueryTest, RelatedRecordsSentSignExtendedAndReported)
{
    TerrixFeatureLayer layer(layer_url(0));
    layer.initialize();
    ASSERT_TRUE(layer.isInitialized());
    QSignalSpy done(&layer, &TerrixFeatureLayer::queryRelatedRecordsComplete);
    QSignalSpy failed(&layer, &TerrixFeatureLayer::queryRelatedRecordsError);
    // An id beyond 32 bits goes out whole.
    layer.queryRelatedRecords({ 5, -1, (qint64(1) << 40) + 7 }, 0, { QStringLiteral("OWNER") }, false);
    ASSERT_TRUE(wait_until([&] { return done.count() + failed.count() == 1; }));
    ASSERT_EQ(done.count(), 1) << failed.first().value(0).value<ServiceError>().message().toStdString();
    std::unique_ptr<RelatedRecordSet> set(done.first().value(0).value<RelatedRecordSet*>());
    ASSERT_NE(set, nullptr);
    QList<RecordedRequest> sent;
    for (const RecordedRequest& request : server->requests())
        if (request.path.endsWith(QStringLiteral("/queryRelatedRecords")))
            sent.append(request);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(item_value(sent[0], QStringLiteral("objectIds")), QStringLiteral("5,-1,1099511627783"));
    EXPECT_EQ(item_value(sent[0], QStringLiteral("relationshipId")), QStringLiteral("0"));
    EXPECT_EQ(item_value(sent[0], QStringLiteral("outFields")), QStringLiteral("OWNER"));
    EXPECT_EQ(item_value(sent[0], QStringLiteral("returnGeometry")), QStringLiteral("false"));
    EXPECT_EQ(item_value(sent[0], QStringLiteral("returnZ")), QStringLiteral("false"));
    EXPECT_FALSE(item_keys(sent[0]).contains(QStringLiteral("definitionExpression")));

    // A failure reaches the layer's listeners.
    QSignalSpy layer_error(&layer, &TerrixFeatureLayer::featureLayerError);
    QSignalSpy related_error(&layer, &TerrixFeatureLayer::queryRelatedRecordsError);
    arm(*server, "queryRelatedRecords", "jsonError");
    layer.queryRelatedRecords({ 5 }, 0, {}, false);
    ASSERT_TRUE(wait_until([&related_error] { return related_error.count() == 1; }));
    EXPECT_EQ(layer_error.count(), 1);
    EXPECT_EQ(related_error.first().value(0).value<ServiceError>().message(),
        QStringLiteral("Unable to complete operation."));
}

} // namespace service_feature_query_test
