// Related records: the layer definition's relationship of "Parcels" to
// "Owners" followed through the geodatabase's relationship class, grouped
// by parcel and checked against the join the sqlite3 tool runs.

#include "Geodatabase_fixture.h"

#include "data/FeatureResult.h"
#include "data/GeodatabaseFeatureTableIterator.h"
#include "features/Feature.h"
#include "features/QueryRelatedRecordsParameters.h"

#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/relationships/relationship_classes.h"
#include "map_renderer/features/Data_source.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace geodatabase_related_test {

using namespace VexaRuntimeQt;
using namespace geodatabase_test;

// Parcels 1 to 6 point at owners 1, 2 and 3 by OWNER; the class joins
// Parcels.OWNER to Owners.OBJECTID. Only owners 2 and 3 exist, so parcels
// owned by 1 have no related rows.
struct Related_file
{
    // All the edits go through a cache local to this constructor, and each test opens its
    // Geodatabase on file.path only afterwards, so the runtime reads a file that already holds the
    // owners, the OWNER values and the relationship class.
    Related_file()
    {
        auto cache = Mr::Feature_cache::open(file.path.toStdString(), false);
        std::shared_ptr<Mr::Feature_cache::Data_source> parcels;
        std::shared_ptr<Mr::Feature_cache::Data_source> owners;
        for (const auto& source : cache->feature_sources()) {
            if (source->name() == "Parcels")
                parcels = source;
        }
        for (const auto& source : cache->data_sources()) {
            if (source->name() == "Owners")
                owners = source;
        }
        // The three inserts into the new table take ids 1, 2 and 3. Deleting row 1 then leaves Bo
        // as 2 and Cy as 3, so an OWNER of 1 points at nothing.
        for (const char* name : { "unused", "Bo", "Cy" })
            owners->add_row({ { "OWNER_NAME", Gdb::Row_value(name) } }, true);
        owners->delete_rows({ 1 }, true);
        // Indexed by id - 1: parcels 2 and 4 get Bo, 3 and 6 get Cy, and 1 and 5 get the deleted
        // owner. The expected keys in the tests follow from this table.
        const int owner_of[] = { 1, 2, 3, 2, 1, 3 };
        for (int id = 1; id <= 6; ++id)
            parcels->update_row(id, { { "OWNER", Gdb::Row_value(std::int32_t(owner_of[id - 1])) } });
        Gdb::Relationship_class_definition definition;
        definition.set_name("ParcelOwners");
        definition.set_origin_class_name("Parcels");
        definition.set_destination_class_name("Owners");
        definition.set_origin_keys("OWNER", "OBJECTID");
        definition.set_cardinality(Gdb::Relationship_cardinality::one_to_many);
        Gdb::create_relationship_class(parcels->database(), definition);
    }
    // As a member initializer this runs before the constructor body, which needs file.path.
    Geodatabase_file file { 6 };
};

// Owns the FeatureResult objects of one query and deletes them on destruction. Pass it by
// reference, since a copy would delete them twice, and use a new one for each ask(), which
// overwrites results and appends to the error lists.
struct Answer
{
    QMap<qint64, FeatureResult*> results;
    QStringList errors;
    QStringList related_errors;
    ~Answer() { qDeleteAll(results); }
};

// Runs one query to completion and collects its signals. The spies are connected before the call
// so that no emission is missed. A failed ASSERT leaves only this function, so the calling test
// carries on with an empty answer.
void ask(GeodatabaseFeatureTable* table, const QueryRelatedRecordsParameters& parameters, Answer& answer)
{
    QSignalSpy done(table, &GeodatabaseFeatureTable::queryRelatedComplete);
    QSignalSpy errors(table, &FeatureTable::queryError);
    QSignalSpy related_errors(table, &GeodatabaseFeatureTable::queryRelatedError);
    table->queryRelated(parameters);
    // wait() counts only signals that arrive while it runs, so this relies on completion being
    // delivered through the event loop and not from inside queryRelated().
    ASSERT_TRUE(done.wait(30000));
    // Keeps the event loop running a little longer, so that a second completion signal would show
    // up in the count below.
    QTest::qWait(20);
    ASSERT_EQ(done.count(), 1);
    answer.results = done.first().first().value<QMap<qint64, FeatureResult*>>();
    for (const QList<QVariant>& error : errors)
        answer.errors.append(error.first().toString());
    for (const QList<QVariant>& error : related_errors)
        answer.related_errors.append(error.first().toString());
}

QueryRelatedRecordsParameters parameters(int relationship, const QList<qint64>& ids)
{
    QueryRelatedRecordsParameters query;
    query.setRelationshipId(relationship);
    query.setObjectIds(ids);
    return query;
}

// Lists the OBJECTIDs in iterator order until next() returns null. The cast is unchecked, so pass
// only results that come from queryRelated().
QList<qint64> related_ids(FeatureResult* result)
{
    QList<qint64> ids;
    auto* features = static_cast<GeodatabaseFeatureTableIterator*>(result->iterator());
    while (Feature* feature = features->next())
        ids.append(feature->attributeValue(QStringLiteral("OBJECTID")).toLongLong());
    return ids;
}

TEST(GeodatabaseRelated, grouped_by_source_feature_as_sqlite_joins)
{
    Related_file related;
    Geodatabase geodatabase(related.file.path);
    GeodatabaseFeatureTable* parcels = geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels"));
    ASSERT_TRUE(parcels);

    // Declared after the geodatabase, so its results are deleted before the geodatabase is
    // destroyed.
    Answer answer;
    ask(parcels, parameters(0, { 1, 2, 3, 4, 5, 6 }), answer);
    EXPECT_TRUE(answer.errors.isEmpty()) << answer.errors.join(' ').toStdString();
    QStringList grouped;
    // QMap iterates in ascending key order, which matches the ORDER BY of the join. Both sides
    // should read 2|2, 3|3, 4|2, 6|3, one pair per line.
    for (auto it = answer.results.begin(); it != answer.results.end(); ++it) {
        for (qint64 id : related_ids(it.value()))
            grouped.append(QStringLiteral("%1|%2").arg(it.key()).arg(id));
        EXPECT_EQ(it.value()->objectIdFieldName(), QStringLiteral("OBJECTID"));
    }
    const QString joined = sqlite(related.file.path,
        "select p.OBJECTID || '|' || o.OBJECTID from Parcels p join Owners o on p.OWNER = o.OBJECTID "
        "where p.OBJECTID in (1,2,3,4,5,6) order by p.OBJECTID, o.OBJECTID;");
    EXPECT_EQ(grouped.join('\n') + '\n', joined);
    // Fixed keys catch the case where both sides above are wrong in the same way. Parcels 1 and 5
    // have no key at all, not a key with an empty result.
    EXPECT_EQ(answer.results.keys(), (QList<qint64> { 2, 3, 4, 6 }));

    // Only parcel 2 of [1, 2] has an owner; ids past 32 bits go through.
    Answer two;
    // The last two ids are 2147483648 and the largest qint64. They match no parcel, and must add
    // neither a key nor an error.
    ask(parcels,
        parameters(
            0, { 1, 2, qint64(std::numeric_limits<std::int32_t>::max()) + 1, std::numeric_limits<qint64>::max() }),
        two);
    EXPECT_TRUE(two.errors.isEmpty()) << two.errors.join(' ').toStdString();
    EXPECT_EQ(two.results.keys(), (QList<qint64> { 2 }));

    // A filter on the related rows.
    QueryRelatedRecordsParameters filtered = parameters(0, { 2, 3 });
    // Parcel 2 belongs to Bo, so the filter removes its only related row and its key goes too.
    // Parcel 3 belongs to Cy and stays.
    filtered.setDefinitionExpression(QStringLiteral("OWNER_NAME = 'Cy'"));
    Answer narrowed;
    ask(parcels, filtered, narrowed);
    EXPECT_EQ(narrowed.results.keys(), (QList<qint64> { 3 }));
}

TEST(GeodatabaseRelated, failures_answer_with_both_errors_then_an_empty_map)
{
    Related_file related;
    Geodatabase geodatabase(related.file.path);
    GeodatabaseFeatureTable* parcels = geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels"));
    ASSERT_TRUE(parcels);
    struct Case
    {
        GeodatabaseFeatureTable* table;
        int relationship;
        QString message;
    };
    // Default constructed and tied to no geodatabase, so even relationship 0, which works on
    // parcels, must fail here.
    GeodatabaseFeatureTable unbound;
    for (const Case& c : { Case { &unbound, 0, QStringLiteral("Feature table not initialized.") },
             Case { parcels, 7, QStringLiteral("Relationship ID does not exist.") },
             Case { parcels, -1, QStringLiteral("Relationship ID does not exist.") } }) {
        Answer answer;
        // Parcel 2 has an owner under relationship 0, so an empty map here comes from the failure
        // and not from a lack of matches.
        ask(c.table, parameters(c.relationship, { 1, 2 }), answer);
        EXPECT_EQ(answer.errors, QStringList { c.message });
        EXPECT_EQ(answer.related_errors, QStringList { c.message });
        EXPECT_TRUE(answer.results.isEmpty());
    }

    // A filter that is not SQL fails with the engine's message.
    QueryRelatedRecordsParameters broken = parameters(0, { 2 });
    broken.setDefinitionExpression(QStringLiteral("OWNER_NAME = ) FROM x; --"));
    Answer answer;
    ask(parcels, broken, answer);
    EXPECT_EQ(answer.errors.size(), 1);
    // The wording belongs to the SQL engine, so the test only requires that both signals carry the
    // same single message.
    EXPECT_EQ(answer.errors, answer.related_errors);
    EXPECT_TRUE(answer.results.isEmpty());
}

TEST(GeodatabaseRelated, an_unresolvable_related_table_is_left_out)
{
    // The Owners table of the relationship is not opened by this geodatabase
    // when its layer id is not among the file's tables: a file whose
    // relationship names layer 9 instead.
    Related_file related;
    // Must run before the Geodatabase below opens the file. replace() changes nothing if the text
    // is not found, and the relatedTable() check below would then fail.
    sqlite(related.file.path,
        "update GDB_ServiceItems set ItemInfo = replace(ItemInfo, '\"relatedTableId\":1', '\"relatedTableId\":9') "
        "where DatasetName = 'Parcels';");
    Geodatabase geodatabase(related.file.path);
    GeodatabaseFeatureTable* parcels = geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels"));
    ASSERT_TRUE(parcels);
    // An ASSERT, because first() on an empty list is undefined.
    ASSERT_EQ(parcels->relationships().size(), 1);
    EXPECT_EQ(parcels->relationships().first().relatedTable(), nullptr);
    Answer answer;
    // Parcels 2 and 3 both have owners in the unedited file. With the related table unresolved the
    // query still completes without an error, unlike an unknown relationship id, and returns an
    // empty map.
    ask(parcels, parameters(0, { 2, 3 }), answer);
    EXPECT_TRUE(answer.errors.isEmpty()) << answer.errors.join(' ').toStdString();
    EXPECT_TRUE(answer.results.isEmpty());
}

} // namespace geodatabase_related_test
