// Iterators over features and statistics records, and query results read
// from a service's reply or from a local statistics text.

#include "data/AggregateFeatureIterator.h"
#include "data/FeatureIteratorType.h"
#include "data/FeatureQueryIterator.h"
#include "data/FeatureResult.h"
#include "data/Feature_result_impl.h"
#include "features/Feature.h"
#include "features/FieldType.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace result_iterator_test {

using namespace VexaRuntimeQt;

TEST(FeatureQueryIterator, walks_both_ways_and_stops_at_the_ends)
{
    Feature a, b, c;
    // The position lies between features, from 0 before a to 3 after c: next() gives the one
    // behind it and steps over it, previous() does the reverse. The features are locals of the
    // test, so the iterator must not delete them.
    FeatureQueryIterator iterator({ &a, &b, &c }, nullptr);
    EXPECT_EQ(iterator.iteratorType(), FeatureIteratorTypeFeatureQuery);
    EXPECT_EQ(iterator.count(), 3);
    EXPECT_FALSE(iterator.hasPrevious());
    EXPECT_EQ(iterator.peekPrevious(), nullptr);
    EXPECT_EQ(iterator.previous(), nullptr);
    EXPECT_EQ(iterator.next(), &a);
    EXPECT_EQ(iterator.peekPrevious(), &a) << "the feature next gave, without moving";
    EXPECT_EQ(iterator.peekNext(), &b);
    EXPECT_EQ(iterator.next(), &b);
    EXPECT_EQ(iterator.next(), &c);
    EXPECT_FALSE(iterator.hasNext());
    EXPECT_EQ(iterator.peekNext(), nullptr);
    // A next() at the end gives null and does not move, which is why the previous() after it still
    // gives c.
    EXPECT_EQ(iterator.next(), nullptr);
    EXPECT_EQ(iterator.previous(), &c);
    iterator.toFront();
    EXPECT_EQ(iterator.peekNext(), &a);
    // toBack() answers with the position it moved to, here 3, the same as the count.
    EXPECT_EQ(iterator.toBack(), 3);
    EXPECT_EQ(iterator.previous(), &c);

    FeatureQueryIterator empty;
    EXPECT_EQ(empty.count(), 0);
    EXPECT_FALSE(empty.hasNext() || empty.hasPrevious());
    EXPECT_TRUE(!empty.next() && !empty.previous() && !empty.peekNext() && !empty.peekPrevious());
}

TEST(AggregateFeatureIterator, gives_each_record_then_an_empty_map)
{
    const QVariantMap first { { "STATE", "A" }, { "TOTAL", 3 } };
    const QVariantMap second { { "STATE", "B" }, { "TOTAL", 5 } };
    AggregateFeatureIterator iterator({ first, second }, nullptr);
    EXPECT_EQ(iterator.iteratorType(), FeatureIteratorTypeAggregateFeature);
    EXPECT_EQ(iterator.size(), 2);
    EXPECT_EQ(iterator.next(), first);
    EXPECT_EQ(iterator.next(), second);
    EXPECT_FALSE(iterator.hasNext());
    // Past the end comes an empty map. A record may be an empty map as well, so hasNext() is the
    // way to tell where the records stop.
    EXPECT_TRUE(iterator.next().isEmpty());
    iterator.reset();
    EXPECT_TRUE(iterator.hasNext());
    EXPECT_EQ(iterator.next(), first);
}

TEST(FeatureResult, type_and_count_follow_the_iterator)
{
    FeatureResult none;
    EXPECT_EQ(none.featureResultType(), FeatureResultTypeNoType);
    EXPECT_EQ(none.featureCount(), 0);
    // A result that holds nothing has no iterator either, so callers must check for null before
    // walking it.
    EXPECT_EQ(none.iterator(), nullptr);

    // Three records without any values still count as three: the count is that of the records, not
    // of their content.
    FeatureResult statistics(new Feature_result_impl(QList<QVariantMap> { {}, {}, {} }, nullptr), nullptr);
    EXPECT_EQ(statistics.featureResultType(), FeatureResultTypeAggregateFeatureQuery);
    EXPECT_EQ(statistics.featureCount(), 3);
}

// Builds a reply with the features 1 to 5. The marker %2 occurs three times and one arg() fills
// them all, so id 2 gives FID 2, NAME "n2" and x 2. The extra text goes right after the features
// array and must therefore begin with its own comma.
QString reply_of_five(const QString& more = QString())
{
    QString features;
    for (int id = 1; id <= 5; ++id)
        features += QStringLiteral("%1{\"attributes\":{\"FID\":%2,\"NAME\":\"n%2\"},\"geometry\":{\"x\":%2,\"y\":1}}")
                        .arg(id == 1 ? "" : ",")
                        .arg(id);
    return QStringLiteral("{\"displayFieldName\":\"NAME\",\"spatialReference\":{\"wkid\":4326},"
                          "\"fields\":[{\"name\":\"FID\",\"type\":\"vexaFieldTypeOID\"},"
                          "{\"name\":\"NAME\",\"type\":\"vexaFieldTypeString\"}],\"features\":[")
        + features + QLatin1Char(']') + more + QLatin1Char('}');
}

TEST(FeatureResult, reads_a_service_reply_capped_by_max_features)
{
    struct Case
    {
        int max_features;
        qint64 expected;
    };
    // 3 cuts the five features to three, -1 means no limit, 0 is a real limit that lets none
    // through, and 9 is more than there are.
    for (const Case& c : { Case { 3, 3 }, Case { -1, 5 }, Case { 0, 0 }, Case { 9, 5 } }) {
        FeatureResult result(reply_of_five(), c.max_features, nullptr);
        EXPECT_EQ(result.featureResultType(), FeatureResultTypeFeatureQuery);
        EXPECT_EQ(result.featureCount(), c.expected) << c.max_features;
    }
    FeatureResult result(reply_of_five(), -1, nullptr);
    EXPECT_EQ(result.displayFieldName(), QStringLiteral("NAME"));
    // The reply names no object-id field here, so the one with the object-id type is taken.
    EXPECT_EQ(result.objectIdFieldName(), QStringLiteral("FID")) << "the object-id typed field";
    ASSERT_EQ(result.fields().size(), 2);
    // The cast is unchecked and fits only a feature query result; a statistics result hands out an
    // AggregateFeatureIterator instead.
    auto* iterator = static_cast<FeatureQueryIterator*>(result.iterator());
    // The comma operator runs its left side first, so the first feature is passed over and the
    // second one kept.
    Feature* second = (iterator->next(), iterator->next());
    EXPECT_EQ(second->uniqueId(), 2);
    EXPECT_EQ(second->attributeValue(QStringLiteral("NAME")).toString(), QStringLiteral("n2"));
    EXPECT_EQ(second->spatialReference().wkid(), 4326);
    // The parent is the result's implementation, so the features must not be used after the result
    // is gone.
    EXPECT_EQ(second->parent(), result.get_impl()) << "the result owns its features";

    // A name given in the reply wins over the field types, even though NAME is a string field.
    FeatureResult named(reply_of_five(QStringLiteral(",\"objectIdFieldName\":\"NAME\"")), -1, nullptr);
    EXPECT_EQ(named.objectIdFieldName(), QStringLiteral("NAME"));
}

TEST(FeatureResult, object_ids_become_id_only_features_after_the_capped_ones)
{
    FeatureResult ids_only(QStringLiteral("{\"objectIds\":[4,8]}"), -1, nullptr);
    auto* iterator = static_cast<FeatureQueryIterator*>(ids_only.iterator());
    ASSERT_EQ(iterator->count(), 2);
    Feature* four = iterator->next();
    EXPECT_EQ(four->uniqueId(), 4);
    // The reply carried only the number, so the feature has an id and no attributes.
    EXPECT_TRUE(four->attributes().isEmpty());
    EXPECT_EQ(iterator->next()->uniqueId(), 8);
    // Stepped back, then looked at: two calls in their order, not as the
    // arguments of one (whose order the compiler picks).
    Feature* eight = iterator->previous();
    EXPECT_EQ(eight, iterator->peekNext()) << "made once";

    // The limit of 2 applies to the features array alone. The three ids are all added, for 2 + 3 =
    // 5, and "x", which is no number, stays in the list as id 0.
    FeatureResult both(reply_of_five(QStringLiteral(",\"objectIds\":[40,80,\"x\"]")), 2, nullptr);
    EXPECT_EQ(both.featureCount(), 5) << "two capped features, then every id";
    auto* walk = static_cast<FeatureQueryIterator*>(both.iterator());
    QList<qint64> ids;
    while (walk->hasNext())
        ids.append(walk->next()->uniqueId());
    EXPECT_EQ(ids, (QList<qint64> { 1, 2, 40, 80, 0 }));

    // Features the iterator made die with the result.
    QPointer<Feature> kept = walk->previous();
    {
        FeatureResult gone(QStringLiteral("{\"objectIds\":[1]}"), -1, nullptr);
        // QPointer turns null when its object is deleted, so the check after the block can look at
        // it without touching freed memory.
        kept = static_cast<FeatureQueryIterator*>(gone.iterator())->next();
    }
    EXPECT_TRUE(kept.isNull());
}

TEST(FeatureResult, statistics_text_becomes_an_aggregate_result)
{
    // The second field and the second feature are empty objects. Both are dropped, so each list of
    // three comes out with two.
    const QString text = QStringLiteral("{\"fields\":[{\"name\":\"STATE\",\"type\":\"vexaFieldTypeString\"},{},"
                                        "{\"name\":\"TOTAL\",\"type\":\"vexaFieldTypeDouble\"}],"
                                        "\"features\":[{\"attributes\":{\"STATE\":\"A\",\"TOTAL\":3}},{},{"
                                        "\"attributes\":{\"STATE\":\"B\",\"TOTAL\":5.5}}]}");
    FeatureResult result(Feature_result_impl::from_statistics_json(text), nullptr);
    EXPECT_EQ(result.featureResultType(), FeatureResultTypeAggregateFeatureQuery);
    ASSERT_EQ(result.fields().size(), 2);
    // Index 1 is TOTAL, because the unnamed field before it takes no place.
    EXPECT_EQ(result.fields().at(1).fieldType(), FieldTypeDouble);
    auto* records = static_cast<AggregateFeatureIterator*>(result.iterator());
    ASSERT_EQ(records->size(), 2);
    EXPECT_EQ(records->next().value("STATE").toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(records->next().value("TOTAL").toDouble(), 5.5);
}

// Replies of many megabytes and of a million ids: read whole, and the ids
// cost no feature object until one is reached.
TEST(FeatureResult, large_replies_stay_bounded)
{
    QString ids = QStringLiteral("{\"objectIds\":[");
    for (int id = 0; id < 1000000; ++id) {
        if (id > 0)
            ids += QLatin1Char(',');
        ids += QString::number(id);
    }
    ids += QStringLiteral("]}");
    FeatureResult many(ids, -1, nullptr);
    EXPECT_EQ(many.featureCount(), 1000000);
    // Features made by the iterator become children of the implementation, so counting its
    // children shows whether any were made ahead of time.
    EXPECT_TRUE(many.get_impl()->children().size() <= 1) << "no feature made before it is read";
    auto* walk = static_cast<FeatureQueryIterator*>(many.iterator());
    walk->toBack();
    // The ids run from 0, so the last of the million is 999999, made when this call reaches it.
    EXPECT_EQ(walk->previous()->uniqueId(), 999999);

    QString big = QStringLiteral("{\"features\":[");
    // One entry is 226 characters long: 200 of 'x' and 26 around them. 90000 entries with their
    // commas come to about 20.4 million, just over the size asserted below.
    const QString entry = QStringLiteral("{\"attributes\":{\"NAME\":\"%1\"}}").arg(QString(200, QLatin1Char('x')));
    for (int i = 0; i < 90000; ++i)
        big += (i ? QStringLiteral(",") : QString()) + entry;
    big += QStringLiteral("]}");
    ASSERT_GT(big.toUtf8().size(), 20 * 1000 * 1000);
    FeatureResult capped(big, 10, nullptr);
    EXPECT_EQ(capped.featureCount(), 10);

    // Texts of the wrong shape: an array at the top, an object where an array belongs, list
    // entries that are no objects, values of the wrong type, and a text that breaks off. Each must
    // still give a feature query result, with a count of 0.
    for (const char* bad : { "", "[1,2]", "{\"features\":{}}", "{\"features\":[1,null,[]],\"objectIds\":{}}",
             "{\"fields\":[1],\"spatialReference\":7}", "{\"features\":[1" }) {
        FeatureResult result(QString::fromUtf8(bad), -1, nullptr);
        EXPECT_EQ(result.featureResultType(), FeatureResultTypeFeatureQuery) << bad;
        EXPECT_EQ(result.featureCount(), 0) << bad;
    }
}

} // namespace result_iterator_test
