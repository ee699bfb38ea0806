// The QML geodatabase table: binding to a layer by id, by name in any case,
// by geodatabase and by json, with the valid flag only for a binding that
// took place; pending edits; the schema's relationships; features typed by
// their table's fields; and the table iterator's walk.

#include "GeodatabaseFixture.h"

#include "Log_capture.h"

#include "core/QmlError.h"
#include "features/QmlEditCapabilities.h"
#include "features/QmlEditInfo.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseFeature.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"
#include "geodatabase/QmlRelationship.h"
#include "symbology/QmlSymbol.h"

#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureTable.h"

#include <QElapsedTimer>
#include <QQmlListReference>
#include <QSignalSpy>

using namespace qml_geodatabase_test;

// Gives each test an open geodatabase whose layers are Parcels (0), Sites (1) and Owners (2).
// Tests either take a table from the geodatabase, which is bound already, or declare one in QML
// and bind it themselves.
class GeodatabaseTableTest : public GeodatabaseFixture
{
protected:
    // The base SetUp must run first, since make() needs the engine it creates. A fatal failure
    // here keeps the test body from running, so the tests use the geodatabase without checking it
    // again. Opening is finished when setPath returns.
    void SetUp() override
    {
        GeodatabaseFixture::SetUp();
        geodatabase = make<QmlGeodatabase>("Geodatabase {}");
        ASSERT_TRUE(geodatabase);
        geodatabase->setPath(file.path);
    }

    // The text goes between the braces of the QML object, so an empty string gives a table with
    // neither layer nor geodatabase. The fixture's object list owns the result, and a test must
    // not delete it.
    QmlGeodatabaseFeatureTable* declared(const QString& properties)
    {
        auto* table = make<QmlGeodatabaseFeatureTable>("GeodatabaseFeatureTable { " + properties + " }");
        return table;
    }

    // As a member, the file lives from the construction of the test object until after TearDown,
    // so the geodatabase reading it is destroyed before the file goes away.
    Geodatabase_file file { 8, 5, "https://127.0.0.1/server/rest/services/City/FeatureServer" };
    // Not an owner: the base class's object list holds the geodatabase and frees it in TearDown.
    QmlGeodatabase* geodatabase = nullptr;
};

// A binding needs both a geodatabase and a layer, and whichever arrives second completes it. The
// first table has its layer id before the geodatabase, the second gets the geodatabase before the
// name.
TEST_F(GeodatabaseTableTest, BindsByLayerIdNameGeodatabaseAndJson)
{
    QmlGeodatabaseFeatureTable* byId = declared("featureServiceLayerId: 1");
    ASSERT_TRUE(byId);
    EXPECT_FALSE(byId->isGeodatabaseFeatureTableValid());
    // Both spies are attached before setGeodatabase because the binding happens inside that call.
    // One binding must give exactly one signal on each.
    QSignalSpy valid(byId, &QmlGeodatabaseFeatureTable::geodatabaseFeatureTableValidChanged);
    QSignalSpy status(byId, &QmlFeatureTable::featureTableStatusChanged);
    byId->setGeodatabase(geodatabase);
    EXPECT_TRUE(byId->isGeodatabaseFeatureTableValid());
    EXPECT_EQ(valid.count(), 1);
    EXPECT_EQ(byId->tableName(), QStringLiteral("Sites"));
    EXPECT_EQ(byId->featureTableStatus(), QmlEnums::FeatureTableStatusInitialized);
    EXPECT_EQ(status.count(), 1);

    QmlGeodatabaseFeatureTable* byName = declared("");
    byName->setGeodatabase(geodatabase);
    EXPECT_FALSE(byName->isGeodatabaseFeatureTableValid());
    // The name matches in any case, and the layer id is then filled in from the layer found:
    // "oWnErS" gives Owners, so the id reads 2.
    byName->setFeatureServiceLayerName(QStringLiteral("oWnErS"));
    EXPECT_TRUE(byName->isGeodatabaseFeatureTableValid());
    EXPECT_EQ(byName->featureServiceLayerId(), 2);

    // A layer the geodatabase lacks binds nothing, so the flag stays false.
    QmlGeodatabaseFeatureTable* missing = declared("");
    missing->setGeodatabase(geodatabase);
    missing->setFeatureServiceLayerId(9);
    EXPECT_FALSE(missing->isGeodatabaseFeatureTableValid());
    EXPECT_EQ(missing->featureTableStatus(), QmlEnums::FeatureTableStatusUninitialized);

    // json: without "layerId" the name decides (read as 0 it would be Parcels).
    QmlGeodatabaseFeatureTable* byJson = declared("");
    QSignalSpy idChanged(byJson, &QmlGeodatabaseFeatureTable::featureServiceLayerIdChanged);
    QSignalSpy gdbChanged(byJson, &QmlGeodatabaseFeatureTable::geodatabaseChanged);
    // One assignment carries both halves of the binding. "SITES" resolves to Sites, the id changes
    // once to that layer's, and the geodatabase changes once, with no signal for a state in
    // between.
    byJson->setJson(QVariantMap {
        { "geodatabase", QVariant::fromValue(static_cast<QObject*>(geodatabase)) }, { "layerName", "SITES" } });
    EXPECT_EQ(byJson->tableName(), QStringLiteral("Sites"));
    EXPECT_TRUE(byJson->isGeodatabaseFeatureTableValid());
    EXPECT_EQ((std::pair<int, int>(idChanged.count(), gdbChanged.count())), (std::pair<int, int>(1, 1)));
    // The map given to setJson is not echoed back; its values are read from the properties
    // instead.
    EXPECT_TRUE(byJson->json().isEmpty());
}

// A geodatabase given before its file is open binds the table once it
// opens: declared in either order, the table ends Initialized on its layer.
TEST_F(GeodatabaseTableTest, AGeodatabaseOpenedAfterItWasGivenBindsTheTable)
{
    auto* late = make<QmlGeodatabase>("Geodatabase {}");
    ASSERT_TRUE(late);
    QmlGeodatabaseFeatureTable* table = declared("featureServiceLayerName: \"Sites\"");
    ASSERT_TRUE(table);
    table->setGeodatabase(late);
    // A geodatabase without an open file has no layers to search, so the name "Sites" is kept and
    // nothing is bound yet.
    EXPECT_FALSE(table->isGeodatabaseFeatureTableValid());
    // Attached after setGeodatabase, the spy counts only what the opening causes: a single change,
    // straight to Initialized.
    QSignalSpy status(table, &QmlFeatureTable::featureTableStatusChanged);
    late->setPath(file.path);
    EXPECT_TRUE(table->isGeodatabaseFeatureTableValid());
    EXPECT_EQ(table->featureTableStatus(), QmlEnums::FeatureTableStatusInitialized);
    EXPECT_EQ(table->tableName(), QStringLiteral("Sites"));
    EXPECT_EQ(status.count(), 1);

    // Declared as an application does: the path bound after the table
    // took the geodatabase.
    QObject* app = make(QStringLiteral(R"(QtObject {
        id: app
        property string path: ""
        property Geodatabase gdb: Geodatabase { path: app.path }
        property GeodatabaseFeatureTable table: GeodatabaseFeatureTable {
            geodatabase: app.gdb
            featureServiceLayerName: "Owners"
        }
    })"));
    ASSERT_TRUE(app);
    auto* declaredTable = qobject_cast<QmlGeodatabaseFeatureTable*>(app->property("table").value<QObject*>());
    ASSERT_TRUE(declaredTable);
    // Setting the property reevaluates the path binding, which opens the file, which in turn binds
    // the table. All of it happens within this call, so the status can be read at once without
    // waiting. "Owners" gives layer id 2.
    app->setProperty("path", file.path);
    EXPECT_EQ(declaredTable->featureTableStatus(), QmlEnums::FeatureTableStatusInitialized);
    EXPECT_EQ(declaredTable->featureServiceLayerId(), 2);
}

// Makes one edit in each of two tables, an add in Parcels and a delete in Sites, and reads each
// back from the table it was made in. Row ids cross the QML interface as decimal text.
TEST_F(GeodatabaseTableTest, PendingEditsReadAsMapsAndDecimalIds)
{
    QmlGeodatabaseFeatureTable* parcels = geodatabase->geodatabaseFeatureTable("Parcels");
    ASSERT_TRUE(parcels);
    EXPECT_FALSE(geodatabase->hasLocalEdits());
    EXPECT_TRUE(parcels->addedFeatures().isEmpty());
    // The returned id is kept because the same text must appear as OBJECTID in the list of added
    // features.
    const QString added = parcels->addFeature(QVariantMap {
        { "attributes", QVariantMap { { "NAME", "new" } } }, { "geometry", QVariantMap { { "x", 3 }, { "y", 4 } } } });
    // Local rows of a replica are numbered below zero.
    EXPECT_LT(added.toLongLong(), 0);
    QmlGeodatabaseFeatureTable* sites = geodatabase->geodatabaseFeatureTable("Sites");
    ASSERT_TRUE(sites->deleteFeature("2"));
    const QVariantList adds = parcels->addedFeatures();
    ASSERT_EQ(adds.size(), 1);
    const QVariantMap attributes = adds.first().toMap().value("attributes").toMap();
    EXPECT_EQ(attributes.value("NAME").toString(), QStringLiteral("new"));
    EXPECT_EQ(attributes.value("OBJECTID").toString(), added);
    EXPECT_EQ(sites->deletedFeatures(), QStringList { "2" });
    // The flag belongs to the whole geodatabase: it was false before the two edits and is true
    // with edits pending in its tables.
    EXPECT_TRUE(geodatabase->hasLocalEdits());
    // Clearing works on one table, and the delete of row 2 is no longer listed for Sites
    // afterwards.
    sites->clearEdits();
    EXPECT_TRUE(sites->deletedFeatures().isEmpty());
}

// Reads a relationship from the schema first, then fills a declared one from json, which works
// only after it has been given a geodatabase.
TEST_F(GeodatabaseTableTest, RelationshipsNameTheirRelatedTable)
{
    QmlGeodatabaseFeatureTable* parcels = geodatabase->geodatabaseFeatureTable("Parcels");
    QQmlListReference list(parcels, "relationships");
    ASSERT_EQ(list.count(), 1);
    // The list entry is a new object that the test frees, whereas the related table reached
    // through it is only borrowed.
    std::unique_ptr<QObject> first(list.at(0));
    auto* relationship = qobject_cast<QmlRelationship*>(first.get());
    ASSERT_TRUE(relationship);
    EXPECT_EQ(relationship->toText(), QStringLiteral("Relationship [id=0, name=ParcelOwners]"));
    EXPECT_EQ(relationship->cardinality(), QmlEnums::RelationshipCardinalityOneToMany);
    ASSERT_TRUE(relationship->relatedTable());
    EXPECT_EQ(relationship->relatedTable()->tableName(), QStringLiteral("Owners"));

    auto* declaredRelationship = make<QmlRelationship>("Relationship {}");
    QList<QPair<QmlEnums::Category, QString>> errors;
    // Category and description are copied out while the signal is being delivered, so the checks
    // do not depend on how long the error object lives.
    QObject::connect(declaredRelationship, &QmlObject::error, [&](QmlError* error) {
        errors.append({ error->category(), error->description() });
    });
    // Without a geodatabase there is nowhere to look up table 1. The assignment is refused as a
    // whole with one error, so even the name, which needs no lookup, stays empty.
    declaredRelationship->setJson({ { "id", 4 }, { "name", "Other" }, { "relatedTableId", 1 } });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first().first, QmlEnums::CategoryProperty);
    EXPECT_EQ(errors.first().second,
        QStringLiteral("The jsonGeodatabase property must be set before accessing the json WRITE property for this "
                       "object."));
    EXPECT_EQ(declaredRelationship->name(), QString());
    declaredRelationship->setJsonGeodatabase(geodatabase);
    // The same map is accepted once the geodatabase is set, and relatedTableId 1 now leads to
    // Sites.
    declaredRelationship->setJson({ { "id", 4 }, { "name", "Other" }, { "relatedTableId", 1 } });
    EXPECT_EQ(declaredRelationship->name(), QStringLiteral("Other"));
    ASSERT_TRUE(declaredRelationship->relatedTable());
    EXPECT_EQ(declaredRelationship->relatedTable()->tableName(), QStringLiteral("Sites"));
}

TEST_F(GeodatabaseTableTest, FeaturesAreTypedByTheirTableAndKnowIt)
{
    QmlGeodatabaseFeatureTable* parcels = geodatabase->geodatabaseFeatureTable("Parcels");
    // The row is chosen straight from the file because SURVEYED may be null in some rows, and a
    // null would not show the date type. Trimming leaves the bare id that feature() takes.
    const QString surveyed
        = sqlite(file.path, "SELECT OBJECTID FROM Parcels WHERE SURVEYED IS NOT NULL LIMIT 1;").trimmed();
    std::unique_ptr<QmlFeature> feature(parcels->feature(surveyed));
    auto* typed = qobject_cast<QmlGeodatabaseFeature*>(feature.get());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->typedAttributeValue("SURVEYED").userType(), QMetaType::QDateTime);
    // table() returns the very wrapper the geodatabase handed out, and a second call must not
    // build another.
    EXPECT_EQ(typed->table(), parcels);
    EXPECT_EQ(typed->table(), typed->table());
    std::unique_ptr<QmlSymbol> symbol(typed->symbol());
    EXPECT_TRUE(symbol);

    // Once its public feature is gone, a feature hands out neither the
    // table nor the model it handed out before.
    std::unique_ptr<QmlFeature> orphan(parcels->feature(surveyed));
    auto* orphanTyped = qobject_cast<QmlGeodatabaseFeature*>(orphan.get());
    ASSERT_TRUE(orphanTyped);
    // Two reads of one row give two public features. That lets one be deleted below while the
    // other, still used for the edit capabilities, stays usable.
    ASSERT_NE(orphanTyped->rtFeature(), typed->rtFeature());
    EXPECT_EQ(orphanTyped->table(), parcels);
    EXPECT_TRUE(orphanTyped->attachmentModel());
    // The wrapper stays alive without its feature until the end of the test, so its getters and
    // its destructor must both cope with the loss.
    delete orphanTyped->rtFeature();
    EXPECT_EQ(orphanTyped->table(), nullptr);
    EXPECT_EQ(orphanTyped->attachmentModel(), nullptr);

    // The text "42" is converted to the type of the STATUS field: it reads back as the number 42
    // and no longer as a string. The empty variant stands for no geometry.
    std::unique_ptr<QmlGeodatabaseFeature> made(
        parcels->createNewFeature(QVariantMap { { "STATUS", "42" } }, QVariant()));
    ASSERT_TRUE(made);
    const QVariant status = made->typedAttributes().value("STATUS");
    EXPECT_EQ(status.toInt(), 42);
    EXPECT_NE(status.userType(), QMetaType::QString);
    // A feature made without attributes or geometry still knows its table, although it was never
    // added to it.
    std::unique_ptr<QmlGeodatabaseFeature> plain(parcels->createNewFeature());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->table(), parcels);

    // The expected values come from the public table for the same feature, so the check holds
    // whatever edits this file permits.
    std::unique_ptr<QmlEditCapabilities> capabilities(
        parcels->editCapabilities(QVariant::fromValue(static_cast<QObject*>(typed))));
    const VexaRuntimeQt::EditCapabilities expected
        = parcels->rtGeodatabaseTable()->editCapabilities(typed->rtFeature());
    EXPECT_EQ(capabilities->isUpdate(), expected.canUpdate());
    EXPECT_EQ(capabilities->isDelete(), expected.canDelete());
    // An empty map in place of a feature still yields an info object, carrying the action that was
    // asked for.
    std::unique_ptr<QmlEditInfo> info(parcels->editInfo(QVariantMap(), QmlEnums::ActionTypeCreation));
    EXPECT_EQ(info->action(), QmlEnums::ActionTypeCreation);
}

// Every feature each() hands out is a wrapper of its own that the script
// may keep: after the walk and a collection, the kept ones are still
// distinct script-owned objects, each with the row it was handed for.
TEST_F(GeodatabaseTableTest, IteratorEachVisitsEveryRowOnceWithAFeatureOfItsOwn)
{
    // walk() starts the query and visit() may run only after it has completed. Storing the
    // features in "kept" holds a script reference to each across the collection. keptObjects()
    // counts an entry only at its first position, so one wrapper reused for four rows would count
    // as 1, not 4.
    QObject* script = make("QtObject {\n"
                           "  property var table\n"
                           "  property var kept: []\n"
                           "  function walk() {\n"
                           "    table.queryFeatures({ where: \"1=1\" });\n"
                           "  }\n"
                           "  function visit() {\n"
                           "    var ids = [], features = [];\n"
                           "    table.queryFeaturesResult.iterator.each(function(f) {\n"
                           "      ids.push(f.attributes.OBJECTID); features.push(f) });\n"
                           "    kept = features;\n"
                           "    return ids;\n"
                           "  }\n"
                           "  function keptIds() {\n"
                           "    return kept.map(function(f) { return f.attributes.OBJECTID });\n"
                           "  }\n"
                           "  function keptObjects() {\n"
                           "    return kept.filter(function(f, i) { return kept.indexOf(f) === i }).length;\n"
                           "  }\n"
                           "  function first() { return kept[0] }\n"
                           "}");
    QmlGeodatabaseFeatureTable* sites = geodatabase->geodatabaseFeatureTable("Sites");
    script->setProperty("table", QVariant::fromValue(static_cast<QObject*>(sites)));
    QMetaObject::invokeMethod(script, "walk");
    // The query finishes later, through the event loop, so this waits before visit() reads the
    // result.
    ASSERT_TRUE(eventually([&] { return sites->queryFeaturesStatus() == QmlEnums::QueryFeaturesStatusCompleted; }));
    QVariant handed;
    QMetaObject::invokeMethod(script, "visit", Q_RETURN_ARG(QVariant, handed));
    // The script's array arrives as a QJSValue inside the variant and has to be unwrapped before
    // it converts to a list.
    const QVariantList ids = handed.value<QJSValue>().toVariant().toList();
    ASSERT_EQ(ids.size(), 4);
    QStringList distinct;
    for (const QVariant& id : ids)
        distinct.append(id.toString());
    distinct.removeDuplicates();
    // Four visits alone would not prove four rows: ids 1, 2, 2, 4 also have size 4 but only 3
    // distinct values.
    EXPECT_EQ(distinct.size(), 4) << "one row each";

    // The collector deletes QObjects through deferred delete events. Without sending those here, a
    // wrapper collected too early would still look alive in the checks below.
    engine->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVariant read;
    QMetaObject::invokeMethod(script, "keptIds", Q_RETURN_ARG(QVariant, read));
    // Comparing whole lists checks the order too, so each wrapper still reads the row it was
    // handed for.
    EXPECT_EQ(read.value<QJSValue>().toVariant().toList(), ids);
    QVariant objects;
    QMetaObject::invokeMethod(script, "keptObjects", Q_RETURN_ARG(QVariant, objects));
    EXPECT_EQ(objects.toInt(), 4);
    QVariant first;
    QMetaObject::invokeMethod(script, "first", Q_RETURN_ARG(QVariant, first));
    QObject* feature = first.value<QObject*>();
    ASSERT_TRUE(qobject_cast<QmlGeodatabaseFeature*>(feature));
    // Script ownership lets the collector free the feature once the script drops it; a parent
    // would prevent that, so there must be none.
    EXPECT_EQ(QQmlEngine::objectOwnership(feature), QQmlEngine::JavaScriptOwnership);
    EXPECT_EQ(feature->parent(), nullptr);
}

// Wraps a public feature directly instead of asking the QML table for one. The wrapper must still
// find that table's QML object, and must notice when the feature is deleted by someone else.
TEST_F(GeodatabaseTableTest, AFeatureOutlivingItsPublicFeatureAnswersEmpty)
{
    QmlGeodatabaseFeatureTable* parcels = geodatabase->geodatabaseFeatureTable("Parcels");
    auto* rtFeature = parcels->rtGeodatabaseTable()->createNewFeature(nullptr);
    QmlGeodatabaseFeature wrapper(rtFeature, nullptr);
    ASSERT_EQ(wrapper.table(), parcels);
    delete rtFeature;
    EXPECT_EQ(wrapper.table(), nullptr);
    EXPECT_EQ(wrapper.symbol(), nullptr);
    EXPECT_TRUE(wrapper.typedAttributes().isEmpty());
}

// Sites holds only rows 1 to 4, so nearly all the ids name nothing. The list is built before the
// timer starts, and only the delete itself is measured.
TEST_F(GeodatabaseTableTest, AHundredThousandIdsDeleteInBoundedTime)
{
    QmlGeodatabaseFeatureTable* sites = geodatabase->geodatabaseFeatureTable("Sites");
    QStringList ids;
    ids.reserve(100000);
    for (int id = 1; id <= 100000; ++id)
        ids.append(QString::number(id));
    QElapsedTimer timer;
    timer.start();
    // The public table deletes all or nothing: ids it lacks refuse the lot.
    const bool deleted = sites->deleteFeatures(ids);
    // The limit is wide enough for a slow machine but not for comparing each id with all the
    // others, which would take 100000 times 100000, or ten billion, steps.
    EXPECT_LT(timer.elapsed(), 20000);
    // A replica's table keeps its deleted rows for the next sync, so the
    // table, not the file's row count, tells what is left.
    auto remaining = [&] {
        // features() returns objects the caller must free. qDeleteAll leaves the list's length as
        // it was, so the size can still be read afterwards.
        const QList<QObject*> found = sites->features({ "1", "2", "3", "4" });
        qDeleteAll(found);
        return found.size();
    };
    // Either outcome is accepted, but no partial one: 0 rows are left after a delete that
    // succeeded, 4 after one that was refused.
    EXPECT_EQ(remaining(), deleted ? 0 : 4);
    // The call on ids 1 to 4 runs in both cases. Its failure is tolerated only when the large
    // delete has already removed those rows.
    EXPECT_TRUE(sites->deleteFeatures(ids.mid(0, 4)) || deleted);
    EXPECT_EQ(remaining(), 0);
    // Each row is recorded once however many calls named it, so the count is 4, not 8 and not
    // 100000.
    EXPECT_EQ(sites->deletedFeatures().size(), 4);
}
