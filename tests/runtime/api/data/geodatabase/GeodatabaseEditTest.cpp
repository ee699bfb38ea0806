// Edits of a local table, each call one engine transaction; the changes
// since the last synchronisation and discarding them, read back with the
// sqlite3 tool; edit permissions and editor tracking.

#include "Geodatabase_fixture.h"

#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureTableIterator.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "features/Feature.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"

#include <QPointer>

#include <algorithm>

namespace geodatabase_edit_test {

using namespace VexaRuntimeQt;
using namespace geodatabase_test;

// A change-tracked table keeps every version of a row; its editable view
// "Parcels_evw" shows the current ones.
QString rows_of(const QString& path)
{
    // One text in OBJECTID order, so two snapshots can be compared as strings to see that an edit
    // left nothing behind. Geometry is not among the columns: a row that only moved reads the
    // same. A table without rows gives an empty text.
    return sqlite(
        path, QStringLiteral("select OBJECTID, NAME, STATUS, POP_2010, AREA from Parcels_evw order by OBJECTID;"));
}

// A polygon that is valid by itself; the tests hand it to the point table to make an add or an
// update fail on its geometry type.
Polygon triangle()
{
    Polygon polygon;
    polygon.startPath(0, 0);
    polygon.lineTo(1, 0);
    polygon.lineTo(1, 1);
    return polygon;
}

// Each test gets its own change-tracked file with five generated rows, so tests may edit, clear or
// close it freely.
struct Edits : ::testing::Test
{
    void SetUp() override
    {
        parcels = geodatabase->geodatabaseFeatureTable(QStringLiteral("Parcels"));
        // A fatal failure in SetUp keeps the test body from running, which is why the bodies use
        // the table without checking it again.
        ASSERT_TRUE(parcels);
    }
    // Declared before the geodatabase, whose initialiser reads its path; members are destroyed in
    // reverse, so the geodatabase closes before the file goes.
    Geodatabase_file file { 5, true };
    // Held by pointer so that a test can end the geodatabase, and its tables with it, while the
    // file stays to be read.
    std::unique_ptr<Geodatabase> geodatabase = std::make_unique<Geodatabase>(file.path);
    // Belongs to the geodatabase and dangles once that is reset.
    GeodatabaseFeatureTable* parcels = nullptr;
};

TEST_F(Edits, adds_each_feature_it_can_and_owns_it)
{
    auto* feature = new Feature(Point(5, 5, SpatialReference(4326)), { { "NAME", "new" }, { "STATUS", 2 } });
    // A QPointer turns null when its object is destroyed, so the test can see the table's delete
    // without touching freed memory.
    QPointer<Feature> watched = feature;
    // The ids answer the features by position. A null entry gets -1 and does not stop the one
    // after it, unlike a feature whose geometry has the wrong type, which fails the whole call.
    const QList<qint64> ids = parcels->addFeatures({ nullptr, feature });
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids.at(0), -1);
    const qint64 id = ids.at(1);
    ASSERT_NE(id, -1);
    EXPECT_EQ(feature->uniqueId(), id);
    // The table's ownership is not QObject parenthood: the parent stays null although the table
    // deletes the feature later.
    EXPECT_EQ(feature->parent(), nullptr);
    EXPECT_EQ(
        sqlite(file.path, QStringLiteral("select NAME || '|' || STATUS from Parcels_evw where OBJECTID = %1;").arg(id)),
        "new|2\n");

    // Only attributes naming no field and no geometry: no row.
    Feature nothing(Geometry(), { { "GHOST", 1 } });
    // The feature lives on the stack, so a refused add must leave it with the caller; a table that
    // kept it would free it a second time.
    EXPECT_EQ(parcels->addFeature(&nothing), -1);
    // Five generated rows and the one added above.
    EXPECT_EQ(sqlite(file.path, "select count(*) from Parcels_evw;"), "6\n");
    EXPECT_EQ(nothing.parent(), nullptr);

    // An insert writes an OBJECTID attribute like any field; the engine
    // numbers the row.
    EXPECT_TRUE(parcels->deleteFeature(id));
    EXPECT_TRUE(watched.isNull()) << "the stored feature goes with its row";
    EXPECT_EQ(
        sqlite(file.path, QStringLiteral("select count(*) from Parcels_evw where OBJECTID = %1;").arg(id)), "0\n");
}

// The table takes a stored feature over, yet a caller who deletes it anyway
// leaves nothing to be freed twice: not by the row's delete, not by a second
// row of the same object, not at the table's end. An update never takes the
// caller's feature.
TEST_F(Edits, a_stored_feature_is_freed_once_whoever_deletes_it)
{
    const SpatialReference wgs84(4326);
    auto* early = new Feature(Point(1, 1, wgs84), { { "NAME", "early" } });
    const qint64 early_id = parcels->addFeature(early);
    ASSERT_NE(early_id, -1);
    // The table still has this feature on record when the caller deletes it. The row's delete that
    // follows has to work from the id alone and must not reach for the object.
    delete early;
    EXPECT_TRUE(parcels->deleteFeature(early_id));
    EXPECT_EQ(sqlite(file.path, QStringLiteral("select count(*) from Parcels_evw where OBJECTID = %1;").arg(early_id)),
        "0\n");

    auto* twice = new Feature(Point(2, 2, wgs84), { { "NAME", "twice" } });
    QPointer<Feature> watched_twice = twice;
    // One object in two entries makes two rows with separate ids, so the table has two rows that
    // lead to the same feature.
    const QList<qint64> ids = parcels->addFeatures({ twice, twice });
    ASSERT_EQ(ids.size(), 2);
    ASSERT_NE(ids.at(0), -1);
    ASSERT_NE(ids.at(1), -1);
    EXPECT_NE(ids.at(0), ids.at(1));
    EXPECT_TRUE(parcels->deleteFeature(ids.at(0)));
    EXPECT_TRUE(watched_twice.isNull()) << "the object goes with the first of its rows";
    // The object went with the first row; this delete removes a row whose feature no longer
    // exists.
    EXPECT_TRUE(parcels->deleteFeatures({ ids.at(1) }));
    EXPECT_EQ(sqlite(file.path, "select count(*) from Parcels_evw where NAME = 'twice';"), "0\n");

    auto* update = new Feature(Geometry(), { { "NAME", "updated" } });
    QPointer<Feature> watched_update = update;
    // Row 2 is updated from this feature and then deleted. If updates registered their features as
    // adds do, the delete would free it and the one below would be the second.
    ASSERT_TRUE(parcels->updateFeature(2, update));
    EXPECT_TRUE(parcels->deleteFeature(2));
    EXPECT_FALSE(watched_update.isNull()) << "an update leaves the feature the caller's";
    delete update;

    auto* kept = new Feature(Point(3, 3, wgs84), { { "NAME", "kept" } });
    auto* gone = new Feature(Point(4, 4, wgs84), { { "NAME", "gone" } });
    QPointer<Feature> watched_kept = kept;
    const QList<qint64> last = parcels->addFeatures({ kept, gone });
    ASSERT_FALSE(last.contains(-1));
    delete gone;
    // Ends the tables while one feature is still held and the other was already deleted by the
    // caller. From here on only the file may be read, since the table pointer is no longer valid.
    geodatabase.reset();
    EXPECT_TRUE(watched_kept.isNull()) << "the table's end deletes what it still holds";
    EXPECT_EQ(
        sqlite(file.path, "select NAME from Parcels_evw where NAME in ('kept', 'gone') order by NAME;"), "gone\nkept\n")
        << "the rows stay";
}

TEST_F(Edits, a_failing_add_or_update_writes_nothing)
{
    const QString before = rows_of(file.path);
    // Both features are on the stack, which is only sound because a failed add takes neither of
    // them.
    Feature good(Point(5, 5, SpatialReference(4326)), { { "NAME", "good" } });
    Feature wrong(triangle(), { { "NAME", "polygon in a point table" } });
    // The first feature would be stored if it came alone. The polygon fails the transaction they
    // share, so both ids come back as -1, including that of the valid one.
    EXPECT_EQ(parcels->addFeatures({ &good, &wrong }), (QList<qint64> { -1, -1 }));
    EXPECT_EQ(rows_of(file.path), before) << "the first row is not left behind";
    EXPECT_EQ(good.parent(), nullptr);
    // An id given to the feature while the call was under way must not stay on it, or it would
    // name a row that was rolled back.
    EXPECT_EQ(good.uniqueId(), -1);

    Feature renamed(Geometry(), { { "NAME", "renamed" } });
    Feature moved(triangle(), { { "NAME", "moved" } });
    // Ids and features pair up by position: row 1 gets a valid change, row 2 a polygon. The second
    // failure must take the first row's new name back too.
    EXPECT_FALSE(parcels->updateFeatures({ 1, 2 }, { &renamed, &moved }));
    EXPECT_EQ(rows_of(file.path), before);

    // Lists of different lengths are refused as a whole; the two pairs that do match are not
    // written either.
    EXPECT_FALSE(parcels->updateFeatures({ 1, 2, 3 }, { &renamed, &renamed }));
    EXPECT_EQ(rows_of(file.path), before) << "three ids, two features";
}

TEST_F(Edits, updates_write_only_what_converts_and_never_the_ids)
{
    // The generated AREA is not known here, so it is read first and compared as text afterwards.
    const QString stored_area = sqlite(file.path, "select AREA from Parcels_evw where OBJECTID = 2;");
    // One attribute for each case: a plain text is written, the OBJECTID 99 is ignored and the row
    // stays 2, a text that is no number leaves AREA alone, a null QVariant stores null, and the
    // text "1234" converts to the number 1234.
    Feature change(Geometry(),
        { { "NAME", "changed" }, { "OBJECTID", 99 }, { "AREA", "not a number" }, { "STATUS", QVariant() },
            { "POP_2010", "1234" } });
    EXPECT_TRUE(parcels->updateFeature(2, &change));
    // In SQL, joining a null with || makes the whole result null, hence the ifnull around the
    // column that is expected to be null.
    EXPECT_EQ(sqlite(file.path,
                  "select OBJECTID || '|' || NAME || '|' || ifnull(STATUS, 'null') || '|' || POP_2010 "
                  "from Parcels_evw where OBJECTID = 2;"),
        "2|changed|null|1234\n");
    EXPECT_EQ(sqlite(file.path, "select AREA from Parcels_evw where OBJECTID = 2;"), stored_area)
        << "a value that does not convert is not written";
    // An empty geometry in an update means no change to the shape, not its removal.
    EXPECT_FALSE(change.geometry().isEmpty()) << "the stored geometry comes back";

    const QString row_three = sqlite(file.path, "select * from Parcels_evw where OBJECTID = 3;");
    Feature empty;
    // With nothing to write the update still succeeds. It then works as a read: the feature comes
    // back with the row's attributes.
    EXPECT_TRUE(parcels->updateFeature(3, &empty));
    EXPECT_EQ(sqlite(file.path, "select * from Parcels_evw where OBJECTID = 3;"), row_three);
    EXPECT_EQ(empty.attributeValue("OBJECTID").toLongLong(), 3) << "the caller's feature is filled";
}

// The engine counts changes from its replica's moment, which a cache made
// here sets when it is created: the generated rows are among the added
// ones, and discarding goes back to the empty table.
// Quick edits: an update within the transaction time of the row's insert,
// or of its last update, replaces that row version; its spatial-index entry
// goes with it. Every version row keeps exactly one entry, and no entry
// names a row that is gone.
TEST_F(Edits, index_entries_follow_their_rows_after_quick_edits)
{
    // The seed is fixed and the generator's sequence is set by the C++ standard, so every run
    // makes the same 300 calls and a failure can be repeated.
    std::mt19937 random(11);
    // Ids added here and not yet deleted. The five generated rows never enter the list and are
    // never edited.
    QList<qint64> ids;
    for (int call = 0; call < 300; ++call) {
        const double x = random() % 100;
        const double y = random() % 100;
        // The first call adds, since there is nothing to edit. After that about a third of the
        // calls add, one in eight of the rest delete and the others update: roughly 100 adds, 25
        // deletes and 175 updates in quick succession.
        if (ids.isEmpty() || random() % 3 == 0) {
            // The table keeps the added feature (and deletes it with its row).
            auto* feature = new Feature(Point(x, y, SpatialReference(4326)), { { "NAME", "quick" } });
            const qint64 id = parcels->addFeature(feature);
            ASSERT_NE(id, -1);
            ids.append(id);
        } else if (random() % 8 == 0) {
            // Taking the id out of the list keeps later calls from picking a deleted row. The list
            // cannot be empty here, as the branch above catches that case, so the modulo never
            // divides by zero.
            ASSERT_TRUE(parcels->deleteFeature(ids.takeAt(int(random() % unsigned(ids.size())))));
        } else {
            // An update leaves the feature with the caller, so one on the stack will do.
            Feature feature(Point(x, y, SpatialReference(4326)), { { "STATUS", int(random() % 4) } });
            ASSERT_TRUE(parcels->updateFeature(ids.at(int(random() % unsigned(ids.size()))), &feature));
        }
    }
    // An index entry's pkid is the rowid of a version row in Parcels, not an OBJECTID; the checks
    // therefore read the base table and not the view.
    const QString index = QStringLiteral("\"st_spindex__Parcels_SHAPE\"");
    EXPECT_EQ(sqlite(file.path,
                  QStringLiteral("select count(*) from %1 where pkid not in (select rowid from Parcels);").arg(index)),
        "0\n")
        << "entries of rows that no longer exist";
    // The other direction: version rows with a shape that no entry names.
    EXPECT_EQ(sqlite(file.path,
                  QStringLiteral("select count(*) from Parcels where SHAPE is not null and rowid not in (select pkid "
                                 "from %1);")
                      .arg(index)),
        "0\n");
    // The two checks above would both pass if a row had two entries, say 1, 1, 2 for rows 1 and 2.
    // Only the counts, 3 against 2, would tell.
    EXPECT_EQ(sqlite(file.path, QStringLiteral("select count(*) from %1;").arg(index)),
        sqlite(file.path, QStringLiteral("select count(*) from Parcels where SHAPE is not null;")));
    // The view shows one row per living feature, so its count follows the list and not the number
    // of versions.
    EXPECT_EQ(sqlite(file.path, QStringLiteral("select count(*) from Parcels_evw;")).trimmed().toInt(),
        5 + ids.size());
}

TEST_F(Edits, changes_since_the_sync_and_discarding_them)
{
    // The list is null when no row was added, so it is checked before its ids are read.
    GeodatabaseFeatureTableIterator* baseline = parcels->addedFeatures();
    const QList<qint64> before = baseline ? baseline->featureIds() : QList<qint64>();
    auto* added = new Feature(Point(5, 5, SpatialReference(4326)), { { "NAME", "added" } });
    const qint64 id = parcels->addFeature(added);
    ASSERT_NE(id, -1);
    GeodatabaseFeatureTableIterator* adds = parcels->addedFeatures();
    ASSERT_TRUE(adds);
    // The rows listed before the add plus the new one. Both lists are sorted because the order of
    // the iterator is not part of the test.
    QList<qint64> expected = before;
    expected.append(id);
    QList<qint64> listed = adds->featureIds();
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    // Has to come before the delete below: here the view still holds six rows, the five generated
    // ones and the new one.
    EXPECT_EQ(QString::number(listed.size()) + "\n", sqlite(file.path, "select count(*) from Parcels_evw;"))
        << "every current row is an added one";
    Feature change(Geometry(), { { "NAME", "updated" } });
    ASSERT_TRUE(parcels->updateFeature(2, &change));
    EXPECT_TRUE(parcels->deleteFeatures({ 4 }));
    EXPECT_TRUE(parcels->deletedFeatures().isEmpty()) << "a row added since the moment leaves no deletion";

    parcels->clearEdits();
    EXPECT_EQ(rows_of(file.path), QString());
    // Reads the base table because the view would hide old versions that the discard had left
    // there.
    EXPECT_EQ(sqlite(file.path, "select count(*) from Parcels;"), "0\n") << "no version is left";
    EXPECT_EQ(parcels->addedFeatures(), nullptr);
    EXPECT_EQ(parcels->updatedFeatures(), nullptr);
}

TEST(GeodatabaseEdits, change_lists_of_an_untracked_table_are_empty)
{
    // False makes a table without change tracking; it has no versions, so its rows are read from
    // Parcels itself.
    Geodatabase_file file(3, false);
    Geodatabase geodatabase(file.path);
    GeodatabaseFeatureTable* parcels = geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels"));
    ASSERT_TRUE(parcels);
    Feature change(Geometry(), { { "NAME", "x" } });
    ASSERT_TRUE(parcels->updateFeature(1, &change));
    EXPECT_EQ(parcels->addedFeatures(), nullptr);
    EXPECT_EQ(parcels->updatedFeatures(), nullptr);
    EXPECT_TRUE(parcels->deletedFeatures().isEmpty());
    // Without tracking there is nothing to go back to: the call changes nothing and the update
    // above stays.
    parcels->clearEdits();
    EXPECT_EQ(sqlite(file.path, "select NAME from Parcels where OBJECTID = 1;"), "x\n");
}

// Makes an empty table with the given capabilities in a second file beside the fixture's own. The
// extra keys are raw JSON spliced into the layer definition, so they start with a comma. The
// geodatabase handed back through the reference owns the table and must outlive its use.
GeodatabaseFeatureTable* table_with(Geodatabase_file& file, std::unique_ptr<Geodatabase>& geodatabase,
    const std::string& capabilities, const std::string& keys = {})
{
    {
        // The block drops the cache that wrote the file before the geodatabase opens it.
        auto cache = Mr::Feature_cache::create((file.path + ".caps").toStdString(), true);
        cache->add_feature_source(parsed(parcels_json(capabilities, keys)), 0);
    }
    geodatabase = std::make_unique<Geodatabase>(file.path + ".caps");
    // Gives null for a geodatabase without tables, where first() would be invalid; callers assert
    // on it.
    return geodatabase->geodatabaseFeatureTables().value(0);
}

// A layer's first template gives its fields their defaults: a feature that
// names no field then still makes a row, and the caller's values win.
TEST(GeodatabaseEdits, an_add_of_nothing_known_takes_the_layers_defaults)
{
    Geodatabase_file file(1);
    std::unique_ptr<Geodatabase> geodatabase;
    GeodatabaseFeatureTable* table = table_with(file, geodatabase, "Query,Editing",
        R"(,"templates":[{"name":"new parcel","prototype":{"attributes":{"STATUS":7,"STATE":"draft"}}}])");
    ASSERT_TRUE(table);
    const QString path = file.path + ".caps";
    // If either column were null the joined text would be null too, so a missing default fails the
    // comparison as well.
    const auto stored = [&](qint64 id) {
        return sqlite(path, QStringLiteral("select STATUS || '|' || STATE from Parcels where OBJECTID = %1;").arg(id));
    };

    // The unknown attribute is dropped, which without a template leaves nothing to store and gives
    // -1. Here the prototype fills in STATUS 7 and STATE "draft".
    const qint64 defaulted = table->addFeature(new Feature(Geometry(), { { "GHOST", 1 } }));
    ASSERT_NE(defaulted, -1) << "the defaults make a row";
    EXPECT_EQ(stored(defaulted), "7|draft\n");

    // Defaults are merged field by field: STATUS 2 replaces the 7, while STATE, which the caller
    // left out, still takes "draft".
    const qint64 given = table->addFeature(new Feature(Geometry(), { { "STATUS", 2 } }));
    ASSERT_NE(given, -1);
    EXPECT_EQ(stored(given), "2|draft\n");
    EXPECT_EQ(sqlite(path, "select count(*) from Parcels;"), "2\n");
}

TEST(GeodatabaseEdits, permissions_follow_capabilities_and_ownership)
{
    struct Case
    {
        const char* capabilities;
        bool create, remove, update;
    };
    Geodatabase_file file(1);
    // Editing alone grants all three rights. Once a single right is named beside it, only the
    // named ones hold, so Create leaves out delete and update. Without Editing the named rights
    // count for nothing.
    for (const Case& c :
        { Case { "Query,Editing", true, true, true }, Case { "Create,Query,Editing", true, false, false },
            Case { "Create,Delete,Update", false, false, false } }) {
        // Declared inside the loop so that each geodatabase is closed before the next case makes
        // its file at the same path.
        std::unique_ptr<Geodatabase> geodatabase;
        GeodatabaseFeatureTable* table = table_with(file, geodatabase, c.capabilities);
        ASSERT_TRUE(table);
        // No feature means the rights of the layer as a whole, with no creator to compare.
        const EditCapabilities flags = table->editCapabilities(nullptr);
        EXPECT_EQ(flags.canCreate(), c.create) << c.capabilities;
        EXPECT_EQ(flags.canDelete(), c.remove) << c.capabilities;
        EXPECT_EQ(flags.canUpdate(), c.update) << c.capabilities;
    }

    std::unique_ptr<Geodatabase> geodatabase;
    // Others may update but not delete, so the two rights must differ for a user who is not the
    // creator.
    GeodatabaseFeatureTable* owned = table_with(file, geodatabase, "Query,Editing",
        R"(,"editFieldsInfo":{"creatorField":"CREATOR","creationDateField":"CREATED","editorField":"EDITOR",)"
        R"("editDateField":"EDITED"},"ownershipBasedAccessControlForFeatures":{"allowOthersToUpdate":true,)"
        R"("allowOthersToDelete":false})");
    ASSERT_TRUE(owned);
    // Never stored: the rights and the edit info are worked out from the attributes it carries.
    Feature feature(Geometry(), { { "CREATOR", "ann" }, { "EDITOR", "" }, { "EDITED", 1600000000000LL } });
    struct User
    {
        const char* name;
        bool remove;
    };
    // Only the creator may delete. An empty user name counts as someone else, not as the owner.
    for (const User& user : { User { "ann", true }, User { "bob", false }, User { "", false } }) {
        owned->get_table_impl()->set_user_name(QString::fromLatin1(user.name));
        const EditCapabilities flags = owned->editCapabilities(&feature);
        EXPECT_EQ(flags.canDelete(), user.remove) << user.name;
        EXPECT_TRUE(flags.canUpdate()) << user.name;
    }
    // The editor is empty but the date is there, and one of the two is enough for a real result.
    // The milliseconds pass through unchanged and need 64 bits.
    const EditInfo edit = owned->editInfo(&feature, ActionTypeEdit);
    EXPECT_TRUE(edit.userId().isEmpty());
    EXPECT_EQ(edit.dateValue(), 1600000000000LL);
    EXPECT_EQ(edit.action(), ActionTypeEdit);
    // Neither user nor date: the default, empty value.
    Feature untracked;
    // The second call asks for an edit and still gets the creation action, because the default
    // value does not take over the action asked for.
    for (const EditInfo& empty :
        { owned->editInfo(&untracked, ActionTypeCreation), owned->editInfo(nullptr, ActionTypeEdit) }) {
        EXPECT_TRUE(empty.userId().isEmpty());
        EXPECT_EQ(empty.dateValue(), 0);
        EXPECT_EQ(empty.action(), ActionTypeCreation);
    }
}

} // namespace geodatabase_edit_test
