// The table base over the engine's feature sources: neutral answers, the
// source's extent, spatial reference and cached count, the relayed
// signals, and the table iterator's ids.

#include "Table_fixture.h"

#include "data/FeatureIteratorType.h"
#include "data/FeatureTable.h"
#include "data/FeatureTableIterator.h"
#include "data/FeatureTableType.h"
#include "data/Feature_table_impl.h"
#include "data/Feature_table_iterator_impl.h"
#include "features/Feature.h"

#include <QSignalSpy>

#include <memory>

namespace feature_table_test {

using namespace VexaRuntimeQt;
using namespace data_test;

TEST(FeatureTable, the_base_answers_neutral_values)
{
    // Runs once without and once with a source. Even with two rows behind it, the base reports no
    // fields, finds no feature and takes no edit.
    for (bool with_source : { false, true }) {
        Point_cache fixture(2);
        auto* impl = with_source ? new Feature_table_impl(fixture.points, nullptr) : new Feature_table_impl(nullptr);
        FeatureTable table(impl, nullptr);
        EXPECT_EQ(impl->is_initialized(), with_source);
        EXPECT_EQ(table.featureTableType(), FeatureTableTypeNoType);
        EXPECT_TRUE(table.tableName().isEmpty() && table.description().isEmpty() && table.copyright().isEmpty()
            && table.serviceDescription().isEmpty());
        EXPECT_FALSE(table.hasGeometry());
        EXPECT_FALSE(table.isEditable());
        EXPECT_TRUE(table.fields().isEmpty());
        // An unknown field comes back as a field without a name, not as a failure.
        EXPECT_TRUE(table.field(QStringLiteral("NAME")).name().isEmpty());
        Feature feature;
        EXPECT_EQ(table.addFeature(&feature), -1);
        EXPECT_TRUE(table.addFeatures({ &feature }).isEmpty());
        EXPECT_FALSE(table.deleteFeature(1));
        EXPECT_FALSE(table.deleteFeatures({ 1 }));
        EXPECT_FALSE(table.updateFeature(1, &feature));
        EXPECT_FALSE(table.updateFeatures({ 1 }, { &feature }));
        EXPECT_EQ(table.feature(1), nullptr);
        EXPECT_EQ(table.features({ 1 }), nullptr);
        EXPECT_TRUE(table.queryIdsNow(Query()).isEmpty());
        EXPECT_EQ(table.toString(), QStringLiteral("FeatureTable [getTableName()=]"));
        // Only without a source are these three fixed values; with one they are taken from it, as
        // the test of extent, spatial reference and count shows.
        if (!with_source) {
            EXPECT_TRUE(table.extent().isEmpty());
            EXPECT_TRUE(table.spatialReference().isEmpty());
            EXPECT_EQ(table.numberOfFeatures(), -1);
        }
    }
}

// A kind whose add_features answers nothing, and one with a name.
struct Named_table : Feature_table_impl
{
    using Feature_table_impl::Feature_table_impl;
    QString table_name() const override { return QStringLiteral("Parcels"); }
    // Records how many features arrived and answers with no ids, as a table that accepted nothing
    // would.
    QList<qint64> add_features(const QList<Feature*>& features) override
    {
        seen = features.size();
        return {};
    }
    // Starts at 0, so a 1 after addFeature shows that the list form was called with one feature.
    int seen = 0;
};

TEST(FeatureTable, one_feature_goes_through_the_list_form)
{
    // The typed pointer is kept beside the table so that the test can read the count the override
    // recorded.
    auto* impl = new Named_table(nullptr);
    FeatureTable table(impl, nullptr);
    Feature feature;
    // The single form hands on a list of one and takes its id from the answer; an empty answer has
    // no id to give, which becomes -1.
    EXPECT_EQ(table.addFeature(&feature), -1);
    EXPECT_EQ(impl->seen, 1);
    EXPECT_EQ(table.toString(), QStringLiteral("FeatureTable [getTableName()=Parcels]"));
}

TEST(FeatureTable, extent_spatial_reference_and_count_come_from_the_source)
{
    Point_cache fixture(2);
    // This source is not counted here on purpose: a count taken now would be cached, and the
    // failure wanted at the end of the test could not show.
    auto other = fixture.cache->add_feature_source(parsed(point_layer_json("Other", 1)), 1);
    other->add_row(point_row(1, 1, "o"), true);
    FeatureTable table(new Feature_table_impl(fixture.points, nullptr), nullptr);
    // A source keeps an extent only from a sync replica's geometry: a new
    // cache has none, so the extent is empty in the table's reference.
    const Envelope extent = table.extent();
    EXPECT_TRUE(extent.isEmpty());
    EXPECT_EQ(table.spatialReference().wkid(), 4326);
    EXPECT_EQ(extent.spatialReference().wkid(), 4326);

    // The first call reads the table and fills the source's cache, on which the next count relies.
    EXPECT_EQ(table.numberOfFeatures(), 2);
    // The second count is the source's cached one: the table is not read
    // again, so a table emptied behind the engine's back still counts two.
    sqlite(fixture.path, QStringLiteral("delete from Points;"));
    EXPECT_EQ(table.numberOfFeatures(), 2);

    // An engine failure on the first count (the table is gone) is -1.
    sqlite(fixture.path, QStringLiteral("drop table Other;"));
    FeatureTable broken(new Feature_table_impl(other, nullptr), nullptr);
    // -1 keeps a failed count apart from 0, the count of an empty table.
    EXPECT_EQ(broken.numberOfFeatures(), -1);
}

TEST(FeatureTable, two_wrappers_of_one_implementation_each_deliver_every_signal_once)
{
    auto* impl = new Feature_table_impl(nullptr);
    auto first = std::make_unique<FeatureTable>(impl, nullptr);
    auto second = std::make_unique<FeatureTable>(impl, nullptr);
    // Asked by name, QMetaType knows these types only once they are registered. Queued connections
    // and QSignalSpy need that to carry them as arguments, so it is checked after the wrappers are
    // built and before any spy is.
    EXPECT_TRUE(QMetaType::type("VexaRuntimeQt::FeatureResult*") != QMetaType::UnknownType);
    EXPECT_TRUE(QMetaType::type("QList<qint64>") != QMetaType::UnknownType);
    for (FeatureTable* table : { first.get(), second.get() }) {
        // The spies are made anew for each wrapper. Every signal is sent twice in all, once per
        // pass, but each spy sees only the pass it lives in and must count exactly 1.
        QSignalSpy initialized(table, &FeatureTable::initializeComplete);
        QSignalSpy ids(table, &FeatureTable::queryIdsComplete);
        QSignalSpy features(table, &FeatureTable::queryFeaturesComplete);
        QSignalSpy ids_error(table, &FeatureTable::queryIdsError);
        QSignalSpy features_error(table, &FeatureTable::queryFeaturesError);
        QSignalSpy error(table, &FeatureTable::queryError);
        emit impl->initialize_complete(QStringLiteral("e"));
        emit impl->query_ids_complete({ 1, 2 });
        // A null result is relayed like any other; the wrapper does not hold the signal back.
        emit impl->query_features_complete(nullptr);
        emit impl->query_ids_error(QStringLiteral("i"));
        emit impl->query_features_error(QStringLiteral("f"));
        emit impl->query_error(QStringLiteral("q"));
        for (QSignalSpy* spy : { &initialized, &ids, &features, &ids_error, &features_error, &error })
            EXPECT_EQ(spy->count(), 1);
        EXPECT_EQ(ids.first().first().value<QList<qint64>>(), (QList<qint64> { 1, 2 }));
        EXPECT_EQ(error.first().first().toString(), QStringLiteral("q"));
    }
    // The attachment-info signals belong to the geodatabase table.
    EXPECT_EQ(FeatureTable::staticMetaObject.indexOfSignal(
                  "queryAttachmentInfosComplete(QList<VexaRuntimeQt::AttachmentInfo>)"),
        -1);
    // The wrappers go one at a time, so the remaining one must still be destroyed properly after
    // the other has let go of the shared implementation.
    second.reset();
    first.reset();
}

TEST(FeatureTableIterator, keeps_the_ids_that_name_rows_in_the_order_asked)
{
    Point_cache fixture(9);
    // Of the nine rows only 5 and 9 stay.
    fixture.points->delete_rows({ 1, 2, 3, 4, 6, 7, 8 }, true);
    FeatureTable table(new Feature_table_impl(fixture.points, nullptr), nullptr);
    // Asked for 9, 7, 5, 9: 7 was deleted and the second 9 is a repeat, which leaves 9, 5.
    FeatureTableIterator iterator(new Feature_table_iterator_impl(&table, { 9, 7, 5, 9 }, nullptr), nullptr);
    EXPECT_EQ(iterator.size(), 2);
    const QList<qint64> ids = iterator.featureIds();
    EXPECT_EQ(ids, (QList<qint64> { 9, 5 })) << "the cursor walks rows in id order, the ids keep theirs, once each";
    EXPECT_EQ(iterator.featureTable(), &table);
    // A new iterator stands before its first id, so there is a next one but no previous one.
    EXPECT_TRUE(iterator.hasNext());
    EXPECT_FALSE(iterator.hasPrevious());

    // Without a table, source or ids: no ids; a table gone from under the
    // engine: none, no failure.
    FeatureTable bare;
    // In turn: no table at all, a table without a source, and a good table with an empty id list.
    for (auto* impl : { new Feature_table_iterator_impl(nullptr, { 5 }, nullptr),
             new Feature_table_iterator_impl(&bare, { 5 }, nullptr),
             new Feature_table_iterator_impl(&table, QList<qint64>(), nullptr) }) {
        FeatureTableIterator empty(impl, nullptr);
        EXPECT_EQ(empty.size(), 0);
    }
    sqlite(fixture.path, QStringLiteral("drop table Points;"));
    // Both ids named rows until the table was dropped, so the size of 0 comes from the failed read
    // and not from unknown ids.
    FeatureTableIterator failed(new Feature_table_iterator_impl(&table, { 5, 9 }, nullptr), nullptr);
    EXPECT_EQ(failed.size(), 0);
}

TEST(FeatureTableIterator, the_base_logs_its_reads_until_a_subclass_replaces_them)
{
    // Static because a lambda can be passed as a plain function pointer only if it captures
    // nothing. It outlives the test, so it is cleared first in case the test runs again in the
    // same process.
    static QStringList messages;
    messages.clear();
    // The handler is global to the process; the previous one is kept and put back before the
    // comparison.
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
              // Messages of other levels are left out, so they cannot disturb the exact list
              // compared below.
              if (type == QtWarningMsg)
                  messages.append(text);
          });
    FeatureTableIterator iterator(new Feature_table_iterator_impl(nullptr), nullptr);
    EXPECT_EQ(iterator.iteratorType(), FeatureIteratorTypeNoType);
    EXPECT_EQ(iterator.next(), nullptr);
    EXPECT_EQ(iterator.previous(), nullptr);
    EXPECT_EQ(iterator.peekNext(), nullptr);
    EXPECT_EQ(iterator.peekPrevious(), nullptr);
    qInstallMessageHandler(previous);
    // One message for each of the five calls, in the order they were made.
    EXPECT_EQ(messages,
        (QStringList { "In FeatureTableIterator::iteratorType()", "In FeatureTableIterator::next()",
            "In FeatureTableIterator::previous()", "In FeatureTableIterator::peekNext()",
            "In FeatureTableIterator::peekPrevious()" }));
}

} // namespace feature_table_test
