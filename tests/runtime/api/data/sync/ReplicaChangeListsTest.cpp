// The change lists of a generated replica's table: after local adds,
// updates and deletes through the public table they name exactly those
// rows, with the values the sqlite3 tool reads from the file, and
// discarding the edits brings back the rows the service gave.

#include "Synced_geodatabase.h"

#include "data/GeodatabaseFeatureTable.h"
#include "data/GeodatabaseFeatureTableIterator.h"
#include "features/Feature.h"
#include "geometry/Point.h"

namespace replica_change_lists_test {

using namespace sync_stand_in;

using ReplicaChangeListsTest = Synced_geodatabase_test;

// "<id>|<NAME>" of each feature the iterator walks; the iterator goes.
QStringList listed(GeodatabaseFeatureTableIterator* iterator)
{
    QStringList rows;
    if (!iterator)
        return rows;
    while (Feature* feature = iterator->next())
        rows.append(QStringLiteral("%1|%2").arg(feature->uniqueId()).arg(feature->attributeValue("NAME").toString()));
    delete iterator;
    return rows;
}

TEST_F(ReplicaChangeListsTest, LocalEditsAreListedAsTheFileHoldsThemAndDiscarded)
{
    GeodatabaseFeatureTable* sites
        = geodatabase->geodatabaseFeatureTable(QString::fromStdString(layer_source(0).table_name()));
    ASSERT_TRUE(sites);
    EXPECT_EQ(sites->addedFeatures(), nullptr);
    EXPECT_EQ(sites->updatedFeatures(), nullptr);
    EXPECT_TRUE(sites->deletedFeatures().isEmpty());
    const QStringList generated = local_rows(0);
    const QStringList ids
        = sqlite_lines(target, QStringLiteral("SELECT OBJECTID FROM %1 ORDER BY 1").arg(local_view(0)));
    ASSERT_EQ(ids.size(), 3);
    const qint64 renamed = ids[0].toLongLong();
    const qint64 removed = ids[1].toLongLong();
    const auto row = [&](qint64 id) {
        return sqlite_lines(target,
            QStringLiteral("SELECT OBJECTID || '|' || NAME FROM %1 WHERE OBJECTID = %2").arg(local_view(0)).arg(id));
    };

    const qint64 added
        = sites->addFeature(new Feature(Point(5, 6, sites->spatialReference()), { { "NAME", "new site" } }));
    ASSERT_NE(added, -1);
    Feature change(Geometry(), { { "NAME", "renamed site" } });
    ASSERT_TRUE(sites->updateFeature(renamed, &change));
    ASSERT_TRUE(sites->deleteFeature(removed));

    EXPECT_EQ(listed(sites->addedFeatures()), row(added));
    EXPECT_EQ(listed(sites->updatedFeatures()), row(renamed));
    EXPECT_EQ(row(renamed), QStringList { QStringLiteral("%1|renamed site").arg(renamed) });
    EXPECT_EQ(sites->deletedFeatures(), QList<qint64> { removed });
    EXPECT_TRUE(row(removed).isEmpty());
    EXPECT_EQ(sqlite_lines(target, QStringLiteral("SELECT count(*) FROM %1").arg(local_view(0))), QStringList { "3" });
    EXPECT_TRUE(geodatabase->hasLocalEdits());

    sites->clearEdits();
    EXPECT_EQ(local_rows(0), generated);
    EXPECT_EQ(sites->addedFeatures(), nullptr);
    EXPECT_EQ(sites->updatedFeatures(), nullptr);
    EXPECT_TRUE(sites->deletedFeatures().isEmpty());
    EXPECT_FALSE(geodatabase->hasLocalEdits());
}

} // namespace replica_change_lists_test
