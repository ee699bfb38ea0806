// An iterator over a table's ids reads its rows a window at a time: each
// feature it hands out must be the one feature(id) reads at that moment,
// whatever was edited, deleted or rolled back between the steps, across the
// windows' edges and in both directions.

#include "Geodatabase_fixture.h"

#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureTableIterator.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "data/Geodatabase_feature_table_iterator_impl.h"
#include "geometry/Point.h"

#include "geodatabase/database/Database.h"
#include "map_renderer/features/Data_source.h"

#include <memory>

namespace geodatabase_id_iterator_test {

using namespace VexaRuntimeQt;
using namespace geodatabase_test;

constexpr int row_count = 1500; // more than the largest window

struct Id_walk : ::testing::Test
{
    void SetUp() override
    {
        parcels = geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels"));
        ASSERT_TRUE(parcels);
        QList<qint64> ids;
        for (qint64 id = 1; id <= row_count; ++id)
            ids.append(id);
        impl = new Geodatabase_feature_table_iterator_impl(parcels, ids, nullptr);
        iterator = std::make_unique<GeodatabaseFeatureTableIterator>(impl, nullptr);
    }

    // The feature as a read of its id alone gives it now, or null.
    std::unique_ptr<Feature> alone(qint64 id) { return std::unique_ptr<Feature>(parcels->feature(id)); }

    // Null matches null; else the same id, attributes and shape.
    void expect_as_read_alone(Feature* handed, qint64 id, const char* step)
    {
        const std::unique_ptr<Feature> expected = alone(id);
        if (!expected) {
            EXPECT_EQ(handed, nullptr) << step << " " << id;
            return;
        }
        ASSERT_TRUE(handed) << step << " " << id;
        EXPECT_EQ(handed->uniqueId(), id) << step;
        EXPECT_EQ(handed->attributes(), expected->attributes()) << step << " " << id;
        EXPECT_TRUE(handed->geometry().equals(expected->geometry())) << step << " " << id;
        EXPECT_EQ(handed->parent(), impl) << "the iterator owns what it hands out";
    }

    Vexa_runtimecore::Geodatabase::Database& database()
    {
        return *parcels->get_table_impl()->data_source()->database();
    }

    Geodatabase_file file { row_count };
    Geodatabase geodatabase { file.path };
    GeodatabaseFeatureTable* parcels = nullptr;
    Geodatabase_feature_table_iterator_impl* impl = nullptr;
    std::unique_ptr<GeodatabaseFeatureTableIterator> iterator;
};

TEST_F(Id_walk, forward_and_back_over_every_window_edge_hands_out_the_rows_in_order)
{
    ASSERT_EQ(iterator->size(), row_count);
    qint64 id = 0;
    while (iterator->hasNext()) {
        Feature* peeked = iterator->peekNext();
        Feature* taken = iterator->next();
        ++id;
        expect_as_read_alone(taken, id, "next");
        ASSERT_TRUE(peeked);
        EXPECT_NE(peeked, taken) << "a peek and a step hand out features of their own";
        EXPECT_EQ(peeked->attributes(), taken->attributes());
        if (HasFailure())
            return;
    }
    EXPECT_EQ(id, row_count);
    EXPECT_EQ(iterator->next(), nullptr);
    while (iterator->hasPrevious()) {
        expect_as_read_alone(iterator->peekPrevious(), id, "peekPrevious");
        expect_as_read_alone(iterator->previous(), id, "previous");
        --id;
        if (HasFailure())
            return;
    }
    EXPECT_EQ(id, 0);
    EXPECT_EQ(iterator->previous(), nullptr);

    // Turning round inside a window, and jumps to either end.
    for (int i = 0; i < 40; ++i)
        iterator->next();
    expect_as_read_alone(iterator->previous(), 40, "turned");
    expect_as_read_alone(iterator->previous(), 39, "turned");
    expect_as_read_alone(iterator->next(), 39, "turned again");
    iterator->toBack();
    expect_as_read_alone(iterator->previous(), row_count, "from the back");
    iterator->toFront();
    expect_as_read_alone(iterator->next(), 1, "from the front");
}

// Each feature carries the point its row was written with, as a point in
// the table's spatial reference, and so does the feature itself.
TEST_F(Id_walk, features_carry_the_points_their_rows_were_written_with)
{
    ASSERT_EQ(file.locations.size(), row_count);
    for (auto it = file.locations.constBegin(); it != file.locations.constEnd(); ++it) {
        Feature* feature = iterator->next();
        ASSERT_TRUE(feature);
        ASSERT_EQ(feature->uniqueId(), it.key());
        const Geometry shape = feature->geometry();
        ASSERT_EQ(shape.geometryType(), GeometryTypePoint) << it.key();
        EXPECT_EQ(Point(shape).x(), it.value().x()) << it.key();
        EXPECT_EQ(Point(shape).y(), it.value().y()) << it.key();
        EXPECT_EQ(shape.spatialReference().wkid(), 4326) << it.key();
        EXPECT_EQ(feature->spatialReference().wkid(), 4326) << it.key();
        if (HasFailure())
            return;
    }
}

// Ids in an order of their own (a query's ORDER BY) reach the database as a
// list, whose rows come back in the table's order.
TEST_F(Id_walk, ids_in_an_order_of_their_own_hand_out_their_rows_in_that_order)
{
    QList<qint64> scattered;
    for (qint64 i = 0; i < row_count; ++i)
        scattered.append(i * 7919 % row_count + 1); // 7919 is prime to row_count: each id once
    auto* own = new Geodatabase_feature_table_iterator_impl(parcels, scattered, nullptr);
    impl = own;
    iterator = std::make_unique<GeodatabaseFeatureTableIterator>(own, nullptr);
    ASSERT_EQ(iterator->size(), row_count);
    for (const qint64 id : scattered) {
        expect_as_read_alone(iterator->next(), id, "next");
        if (HasFailure())
            return;
    }
    EXPECT_EQ(iterator->next(), nullptr);
}

TEST_F(Id_walk, out_fields_hold_for_every_window)
{
    auto* named = new Geodatabase_feature_table_iterator_impl(
        parcels, { 1, 700, 1400, 1500 }, { parcels->field(QStringLiteral("NAME")) }, nullptr);
    GeodatabaseFeatureTableIterator walk(named, nullptr);
    for (qint64 id : { 1, 700, 1400, 1500 }) {
        Feature* feature = walk.next();
        ASSERT_TRUE(feature);
        EXPECT_EQ(feature->uniqueId(), id);
        EXPECT_EQ(feature->attributes().keys(), QStringList { "NAME" });
        EXPECT_EQ(feature->attributeValue("NAME"), alone(id)->attributeValue("NAME"));
    }
}

// The caller's edits between two steps reach rows the iterator had
// already read with their neighbours.
TEST_F(Id_walk, edits_between_steps_are_seen_by_the_next_step)
{
    for (int i = 0; i < 100; ++i)
        iterator->next(); // the window now reaches well past row 101
    const std::unique_ptr<Feature> changed = alone(101);
    changed->setAttributeValue(QStringLiteral("NAME"), QStringLiteral("changed between steps"));
    ASSERT_TRUE(parcels->updateFeature(101, changed.get()));
    ASSERT_TRUE(parcels->deleteFeature(102));
    Feature* updated = iterator->next();
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->attributeValue("NAME").toString(), QStringLiteral("changed between steps"));
    EXPECT_EQ(iterator->peekNext(), nullptr) << "a row deleted in the middle of a window";
    EXPECT_EQ(iterator->next(), nullptr);
    EXPECT_TRUE(iterator->hasNext()) << "the walk goes on past the deleted id";
    expect_as_read_alone(iterator->next(), 103, "after the deleted row");

    // Behind the table's back, through the same connection.
    database().connection().execute("update Parcels set NAME = 'by SQL' where OBJECTID = 104");
    EXPECT_EQ(iterator->next()->attributeValue("NAME").toString(), QStringLiteral("by SQL"));
    database().connection().execute("delete from Parcels where OBJECTID = 100");
    EXPECT_EQ(iterator->previous()->attributeValue("NAME").toString(), QStringLiteral("by SQL"));
    expect_as_read_alone(iterator->previous(), 103, "going back");
    EXPECT_EQ(iterator->previous(), nullptr) << "row 102 stays gone";
    expect_as_read_alone(iterator->previous(), 101, "going back");
    EXPECT_EQ(iterator->previous(), nullptr) << "row 100 is gone";
    expect_as_read_alone(iterator->previous(), 99, "before the deleted rows");
}

// A window read inside a transaction holds its uncommitted rows; once that
// transaction or savepoint rolls back they must not be handed out.
TEST_F(Id_walk, a_rollback_after_a_read_is_seen_by_the_next_step)
{
    const QString original = alone(6)->attributeValue("NAME").toString();
    for (const bool savepoint : { false, true }) {
        iterator->toFront();
        std::unique_ptr<Vexa_runtimecore::Geodatabase::Sqlite_transaction> outer;
        if (savepoint) {
            outer = database().begin_transaction();
            outer->begin();
        }
        auto transaction = database().begin_transaction();
        transaction->begin();
        database().connection().execute("update Parcels set NAME = 'uncommitted' where OBJECTID = 6");
        for (int i = 0; i < 5; ++i)
            iterator->next();
        // Row 6 was read with its window inside the transaction.
        EXPECT_EQ(iterator->peekNext()->attributeValue("NAME").toString(), QStringLiteral("uncommitted")) << savepoint;
        transaction->rollback();
        EXPECT_EQ(iterator->next()->attributeValue("NAME").toString(), original) << savepoint;
        if (outer)
            outer->rollback();
    }
}

} // namespace geodatabase_id_iterator_test
