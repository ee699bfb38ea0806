// The portal value base, the request parameters and the information types
// as QML sees them: signals, live item views, the forms' edge cases, the
// item type table both ways and bad portal answers.

#include "PortalValueFixture.h"
#include "SignalOrder.h"

#include "geometry/QmlEnvelope.h"
#include "geometry/QmlSpatialReference.h"
#include "portal/QmlPortalInfo.h"
#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalRestValue.h"

#include "vocabulary/portal_item_types.h"

#include <QJsonDocument>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>

#include <memory>

namespace {

// The warnings written while it lives.
class WarningLog
{
public:
    // Installing a handler replaces the current one for the whole process, so the returned handler
    // is kept and put back by the destructor. Logs that overlap have to end in reverse order, or
    // an ended log's handler would be reinstated.
    WarningLog() { previous = qInstallMessageHandler(&WarningLog::record); }
    ~WarningLog() { qInstallMessageHandler(previous); }
    // Static because a Qt message handler is a plain function pointer with no object to write to.
    // The list therefore outlives a log and is shared by later ones, so a case has to clear it
    // before it counts lines.
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }

private:
    // Keeps the text of warnings and drops other message types. Nothing is forwarded to the
    // previous handler, so while a log lives, debug and critical messages do not reach the test
    // output either.
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            lines() << message;
    }
    QtMessageHandler previous;
};

// The order is part of the expectation: callers compare this list with the recorded names by ==,
// so the same three signals in another sequence would fail.
QStringList baseThree()
{
    return { QStringLiteral("isEmptyChanged"), QStringLiteral("toStringChanged"), QStringLiteral("jsonChanged") };
}

// Every NOTIFY signal of the type's own properties, in declaration order.
QStringList ownPropertySignals(const QObject* object)
{
    QStringList names;
    const QMetaObject* meta = object->metaObject();
    // propertyOffset() skips what the base classes declare, so the base three do not come from
    // here and callers add them separately.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Read-only properties are left out even when they have a NOTIFY signal. Two writable
        // properties that shared one signal would put its name in the list twice.
        if (property.hasNotifySignal() && property.isWritable())
            names << QString::fromLatin1(property.notifySignal().name());
    }
    return names;
}

// Gives these cases their own suite name. Googletest builds a new fixture object for each case, so
// each case has its own engine, and the objects held in a case's locals are destroyed before that
// engine.
class PortalValues : public PortalValueFixture
{
};

TEST_F(PortalValues, NewParametersAreEmptyUntilAPropertyIsSetAndEqualWritesEmitNothing)
{
    auto search = make(QStringLiteral("PortalSearchParameters"));
    EXPECT_TRUE(search->property("isEmpty").toBool());
    EXPECT_TRUE(search->property("json").toMap().isEmpty());
    // The map was just seen to be empty, so 10 and 1 come from the getters' fallbacks and not from
    // stored entries.
    EXPECT_EQ(search->property("limit").toInt(), 10);
    EXPECT_EQ(search->property("start").toInt(), 1);

    SignalOrder order(search.get());
    search->setProperty("limit", 25);
    search->setProperty("limit", 25);
    // The list is compared whole, so it shows two things: the second write of 25 added no entry,
    // and setting a property does not emit the base three.
    EXPECT_EQ(order.names, QStringList { QStringLiteral("limitChanged") });
    EXPECT_FALSE(search->property("isEmpty").toBool());
    const QVariantMap json = search->property("json").toMap();
    // The limit property is stored under the key num. The start property still reads 1 but has no
    // entry, because fallbacks are not written into the JSON.
    ASSERT_EQ(json.keys(), QStringList { QStringLiteral("num") });
    EXPECT_EQ(json.value(QStringLiteral("num")).userType(), QMetaType::Int);
    EXPECT_EQ(json.value(QStringLiteral("num")).toInt(), 25);
}

TEST_F(PortalValues, WholeValueWritesEmitTheBaseThreeAndNoPropertySignal)
{
    auto search = make(QStringLiteral("PortalSearchParameters"));
    SignalOrder order(search.get());
    search->setProperty(
        "json", QVariantMap { { QStringLiteral("q"), QStringLiteral("title:roads") }, { QStringLiteral("num"), 50 } });
    // limitChanged is missing although limit goes from its fallback 10 to 50. Code that listens to
    // a single property's signal hears nothing of a whole-value write and has to listen to
    // jsonChanged or its two companions.
    EXPECT_EQ(order.names, baseThree());
    EXPECT_EQ(search->property("query").toString(), QStringLiteral("title:roads"));
    EXPECT_EQ(search->property("limit").toInt(), 50);

    // A root value keeps only a map: any text empties it.
    order.names.clear();
    search->setProperty("toString", QStringLiteral("anything"));
    EXPECT_EQ(order.names, baseThree());
    EXPECT_TRUE(search->property("isEmpty").toBool());
    EXPECT_EQ(search->property("toString").toString(), QString());

    // sortOrderChanged is declared for a property the type lacks; nothing
    // emits it, not even a whole-value change.
    EXPECT_GE(search->metaObject()->indexOfSignal("sortOrderChanged()"), 0);
    EXPECT_FALSE(order.names.contains(QStringLiteral("sortOrderChanged")));
}

TEST_F(PortalValues, ItemsAreLiveViewsThatWriteThroughWithoutTheParentsSignals)
{
    auto search = make(QStringLiteral("PortalSearchParameters"));
    search->setProperty("query", QStringLiteral("first"));
    // The QJSValue stays in scope for as long as q is used. It keeps the view's script wrapper
    // referenced, so a garbage collection cannot take away a view that the script engine owns.
    QJSValue item = evaluate(search.get(), QStringLiteral("self.item('q')"));
    QObject* q = item.toQObject();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->property("toString").toString(), QStringLiteral("first"));
    search->setProperty("query", QStringLiteral("second"));
    EXPECT_EQ(q->property("toString").toString(), QStringLiteral("second"));

    // One recorder on each side of the same entry: the write through the child changes what the
    // parent's query reads, yet just the child reports it. Code that watches the parent does not
    // learn of writes made through its items.
    SignalOrder parent(search.get());
    SignalOrder child(q);
    q->setProperty("toString", QStringLiteral("third"));
    EXPECT_EQ(search->property("query").toString(), QStringLiteral("third"));
    EXPECT_TRUE(parent.names.isEmpty()) << parent.names.join(',').toStdString();
    EXPECT_EQ(child.names, baseThree());

    // clear() leaves the key with a null value.
    QMetaObject::invokeMethod(q, "clear");
    const QVariantMap json = search->property("json").toMap();
    EXPECT_TRUE(json.contains(QStringLiteral("q")));
    EXPECT_TRUE(json.value(QStringLiteral("q")).isNull());
    EXPECT_TRUE(q->property("isEmpty").toBool());

    // A missing key gives a usable empty view and not null, so a script can chain calls on it
    // without a check. A cleared entry reads as empty too, but its key stays in the parent's map.
    EXPECT_TRUE(evaluate(search.get(), QStringLiteral("self.item('missing').isEmpty")).toBool());
    // Scripts reach the text through the property system: the script
    // engine answers "toString" on any object with its own method.
    QJSValue missing = evaluate(search.get(), QStringLiteral("self.item('missing')"));
    ASSERT_TRUE(missing.toQObject());
    EXPECT_EQ(missing.toQObject()->property("toString").toString(), QString());
}

TEST_F(PortalValues, ItemChainsReachNestedEntriesAndOutliveTheirSourceSafely)
{
    auto value = make(QStringLiteral("PortalRestValue"));
    // The value starts empty, so neither a nor b exists when the views are taken. The write at c
    // has to create both maps on its way.
    evaluate(value.get(), QStringLiteral("self.item('a').item('b').item('c').toString = 'deep'"));
    EXPECT_EQ(QJsonDocument::fromVariant(value->property("json")).toJson(QJsonDocument::Compact),
        QByteArray(R"({"a":{"b":{"c":"deep"}}})"));
    // Reads the leaf through the json of its parent view, because reading toString in a script
    // would give the engine's own method and not the text.
    EXPECT_EQ(
        evaluate(value.get(), QStringLiteral("self.item('a').item('b').json.c")).toString(), QStringLiteral("deep"));

    // A long chain of views over a short value: each reads empty, none
    // crashes, and its write lands at the end of the chain.
    const QJSValue last = evaluate(value.get(),
        QStringLiteral("(function() { var v = self; for (var i = 0; i < 2000; ++i) v = v.item('k'); "
                       "v.toString = 'end'; return v; })()"));
    ASSERT_TRUE(last.toQObject());
    // The write went 2000 levels down under k, beside the existing entry a. Reading it back
    // through the last view resolves that whole path again.
    EXPECT_EQ(last.toQObject()->property("toString").toString(), QStringLiteral("end"));

    QJSValue item = evaluate(value.get(), QStringLiteral("self.item('a')"));
    QObject* a = item.toQObject();
    ASSERT_TRUE(a);
    // Destroys the source while item still holds the view. From here on the view has nothing
    // behind it: reads must give empty and the write below must be dropped, without touching the
    // deleted value.
    value.reset();
    EXPECT_TRUE(a->property("isEmpty").toBool());
    a->setProperty("toString", QStringLiteral("nowhere"));
    EXPECT_TRUE(a->property("json").toMap().isEmpty());
}

TEST_F(PortalValues, ParameterKeysAndTheirOwnRules)
{
    auto analyze = make(QStringLiteral("PortalAnalyzeParameters"));
    auto publish = make(QStringLiteral("PortalPublishItemParameters"));
    analyze->setProperty("itemId", QStringLiteral("abc"));
    publish->setProperty("itemId", QStringLiteral("abc"));
    // Both types call the property itemId, but the JSON keys differ in one letter's case. Keys are
    // case-sensitive, so the two setters cannot share one key constant.
    EXPECT_EQ(analyze->property("json").toMap().keys(), QStringList { QStringLiteral("itemid") });
    EXPECT_EQ(publish->property("json").toMap().keys(), QStringList { QStringLiteral("itemId") });

    // Only csv and shapefile have a text: a tile package emits and reads -1.
    QSignalSpy fileType(publish.get(), SIGNAL(fileTypeChanged()));
    publish->setProperty("fileType", int(QmlEnums::PortalFileTypeTilePackage));
    // The signal tells of the write, not of a new readable value: the count is 1 although the
    // getter gives Unknown afterwards.
    EXPECT_EQ(fileType.count(), 1);
    EXPECT_EQ(publish->property("fileType").toInt(), int(QmlEnums::PortalFileTypeUnknown));

    // The publish parameters are one indented JSON text.
    const QVariantMap parameters { { QStringLiteral("name"), QStringLiteral("roads") },
        { QStringLiteral("layerInfo"), QVariantMap { { QStringLiteral("id"), 0 } } } };
    QSignalSpy published(publish.get(), SIGNAL(publishParametersChanged()));
    publish->setProperty("publishParameters", parameters);
    publish->setProperty("publishParameters", parameters);
    EXPECT_EQ(published.count(), 1);
    const QVariant stored = publish->property("json").toMap().value(QStringLiteral("publishParameters"));
    // The map is held as text inside the JSON, not as a nested object. Setting an equal map again
    // must still be recognised as equal, which is why the count above stays at 1.
    ASSERT_EQ(stored.userType(), QMetaType::QString);
    EXPECT_TRUE(stored.toString().contains(QLatin1Char('\n')));
    // Both sides are compared as JSON documents, so the result does not hang on which QVariant
    // number type the id 0 has after its trip through text.
    EXPECT_EQ(
        QJsonDocument::fromVariant(publish->property("publishParameters")), QJsonDocument::fromVariant(parameters));

    // Groups: a JSON array of the ids; the same list emits nothing, another
    // order emits.
    auto share = make(QStringLiteral("PortalShareItemParameters"));
    QSignalSpy groups(share.get(), SIGNAL(groupsChanged()));
    share->setProperty("groups", QStringList { QStringLiteral("g1"), QStringLiteral("g2") });
    share->setProperty("groups", QStringList { QStringLiteral("g1"), QStringLiteral("g2") });
    EXPECT_EQ(groups.count(), 1);
    share->setProperty("groups", QStringList { QStringLiteral("g2"), QStringLiteral("g1") });
    // Lists are compared element by element and not as sets: g1, g2 followed by g2, g1 counts as a
    // change, which brings the total from 1 to 2.
    EXPECT_EQ(groups.count(), 2);
    EXPECT_EQ(share->property("json").toMap().value(QStringLiteral("groups")).userType(), QMetaType::QVariantList);
}

TEST_F(PortalValues, AttachmentsGoWithTheValueButNotIntoItsJson)
{
    for (const QString& type : { QStringLiteral("PortalItemInfo"), QStringLiteral("PortalAddResourceParameters") }) {
        auto value = make(type);
        QSignalSpy path(value.get(), SIGNAL(fileContentPathChanged()));
        value->setProperty("fileContentPath", QUrl(QStringLiteral("qrc:/data/roads.csv")));
        value->setProperty("fileContentPath", QUrl(QStringLiteral("qrc:/data/roads.csv")));
        // Two equal writes give two signals here, unlike the JSON-backed properties above, where
        // an equal write is silent.
        EXPECT_EQ(path.count(), 2) << type.toStdString();
        // A qrc URL reads back as a local file URL with the path :/data/roads.csv. That is the
        // form in which QFile opens a resource; it does not open the qrc: spelling.
        EXPECT_EQ(value->property("fileContentPath").toUrl(), QUrl::fromLocalFile(QStringLiteral(":/data/roads.csv")));
        EXPECT_TRUE(value->property("json").toMap().isEmpty());

        // The later of path and text wins; an empty URL removes both.
        value->setProperty("fileContentText", QStringLiteral("a,b\n1,2\n"));
        EXPECT_TRUE(value->property("fileContentPath").toUrl().isEmpty());
        EXPECT_EQ(value->property("fileContentText").toString(), QStringLiteral("a,b\n1,2\n"));
        value->setProperty("fileContentPath", QUrl::fromLocalFile(QStringLiteral("/tmp/x.csv")));
        EXPECT_EQ(value->property("fileContentText").toString(), QString());
        value->setProperty("fileContentPath", QUrl());
        EXPECT_TRUE(value->property("fileContentPath").toUrl().isEmpty());
        EXPECT_EQ(value->property("fileContentText").toString(), QString());
        EXPECT_TRUE(value->property("json").toMap().isEmpty());
    }
}

TEST_F(PortalValues, WholeValueWritesSignalWhatEachTypeDeclares)
{
    const QVariantMap json { { QStringLiteral("id"), QStringLiteral("x") } };
    struct Expected
    {
        QString type;
        bool base;
        bool ownProperties;
    };
    // The first flag expects the base three, the second the signals of the type's own writable
    // properties after them. PortalServiceInfo has just the second, so code that waits for
    // jsonChanged on it would wait in vain after a whole-value write.
    const QVector<Expected> table {
        { QStringLiteral("PortalInfo"), true, false },
        { QStringLiteral("PortalUserInfo"), true, false },
        { QStringLiteral("PortalFolderInfo"), true, false },
        { QStringLiteral("PortalResourceInfo"), true, false },
        { QStringLiteral("PortalProgressInfo"), true, false },
        { QStringLiteral("PortalGroupInfo"), true, true },
        { QStringLiteral("PortalItemInfo"), true, true },
        { QStringLiteral("PortalServiceInfo"), false, true },
    };
    for (const Expected& row : table) {
        // makeValue builds most of these types in C++, since QML cannot create them, and passes
        // PortalItemInfo on to make().
        std::unique_ptr<QObject> object = makeValue(row.type);
        ASSERT_TRUE(object) << row.type.toStdString();
        SignalOrder order(object.get());
        object->setProperty("json", json);
        // The expected list is built in emission order, base signals first and then the properties
        // as declared. Moving a property's declaration in its class therefore changes what this
        // row expects.
        QStringList expected = row.base ? baseThree() : QStringList();
        if (row.ownProperties)
            expected += ownPropertySignals(object.get());
        EXPECT_EQ(order.names, expected) << row.type.toStdString() << ": " << order.names.join(',').toStdString();
    }
}

} // namespace

namespace {

TEST_F(PortalValues, InformationDefaultsAndRefusedAccessValues)
{
    auto info = makeValue(QStringLiteral("PortalInfo"));
    // These flags read true from a default-built information. Their getters need an explicit
    // fallback, because an absent QVariant converts to false.
    for (const char* name :
        { "canSharePublic", "supportsOAuth", "showHomePageDescription", "commentsEnabled", "canSearchPublic" })
        EXPECT_TRUE(info->property(name).toBool()) << name;
    for (const char* name : { "allSSL", "isPortal" })
        EXPECT_FALSE(info->property(name).toBool()) << name;
    EXPECT_EQ(info->property("maxTokenExpirationMinutes").toInt(), -1);
    EXPECT_EQ(info->property("storageQuota").toString(), QStringLiteral("-1"));
    EXPECT_EQ(info->property("access").toInt(), int(QmlEnums::PortalAccessPublic));

    // The mode is stored without a signal.
    SignalOrder order(info.get());
    info->setProperty("portalMode", int(QmlEnums::PortalModeSingleTenant));
    EXPECT_TRUE(order.names.isEmpty());
    EXPECT_EQ(info->property("portalMode").toInt(), int(QmlEnums::PortalModeSingleTenant));

    // An access value outside the four levels would store "public": it is
    // refused with a warning and changes nothing.
    for (const QString& type :
        { QStringLiteral("PortalItemInfo"), QStringLiteral("PortalGroupInfo"), QStringLiteral("PortalUserInfo") }) {
        auto value = makeValue(type);
        // Set before the recorder is attached, so that this accepted write's own signals do not
        // show up in the list that must stay empty. It also gives the refused writes a value that
        // they could wrongly replace.
        value->setProperty("access", int(QmlEnums::PortalAccessPrivate));
        SignalOrder accessOrder(value.get());
        WarningLog log;
        // Removes the lines left by the previous type's round; without this the second round would
        // count 4 and not 2.
        WarningLog::lines().clear();
        value->setProperty("access", 4);
        value->setProperty("access", -1);
        EXPECT_TRUE(accessOrder.names.isEmpty()) << type.toStdString();
        EXPECT_EQ(value->property("access").toInt(), int(QmlEnums::PortalAccessPrivate));
        EXPECT_EQ(
            value->property("json").toMap().value(QStringLiteral("access")).toString(), QStringLiteral("private"));
        // One warning for 4 and one for -1: a refusal is reported each time, not just the first
        // time.
        EXPECT_EQ(WarningLog::lines().size(), 2) << WarningLog::lines().join('\n').toStdString();
    }
}

TEST_F(PortalValues, ThePortalInformationsUserIsANewCopyOnEveryRead)
{
    VexaRuntimeQt::PortalInfo source;
    source.setMap({ { QStringLiteral("name"), QStringLiteral("p") },
        { QStringLiteral("user"), QVariantMap { { QStringLiteral("username"), QStringLiteral("user1") } } } });
    QmlPortalInfo info(source);
    QmlPortalUserInfo* first = info.user();
    QmlPortalUserInfo* second = info.user();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // An object that no engine has seen reports CppOwnership by default, so this value shows that
    // user() sets the ownership itself. Inside an engine, that lets the garbage collector delete
    // the copies.
    EXPECT_EQ(QQmlEngine::objectOwnership(first), QQmlEngine::JavaScriptOwnership);
    EXPECT_EQ(first->username(), QStringLiteral("user1"));
    first->setUsername(QStringLiteral("changed"));
    EXPECT_EQ(second->username(), QStringLiteral("user1"));
    // Read outside an engine, the copies are the reader's to delete.
    const std::unique_ptr<QmlPortalUserInfo> third(info.user());
    EXPECT_EQ(third->username(), QStringLiteral("user1"));
    delete first;
    delete second;
}

TEST_F(PortalValues, EveryItemTypeBothWaysThroughOneTable)
{
    auto item = make(QStringLiteral("PortalItemInfo"));
    const QMetaEnum types = QMetaEnum::fromType<QmlEnums::PortalItemType>();
    int rows = 0;
    for (int i = 0; i < types.keyCount(); ++i) {
        const int value = types.value(i);
        // Negative keys stand for no type and have no text that could make the round trip, so they
        // are neither tested nor counted.
        if (value < 0)
            continue;
        ++rows;
        const QString name = VexaRuntimeQt::portal_item_type_to_text(value);
        item->setProperty("itemType", value);
        EXPECT_EQ(item->property("json").toMap().value(QStringLiteral("type")).toString(), name) << value;
        item->setProperty("json", QVariantMap { { QStringLiteral("type"), name } });
        EXPECT_EQ(item->property("itemType").toInt(), value) << name.toStdString();
        item->setProperty("json", QVariantMap { { QStringLiteral("type"), name.toUpper() } });
        // Matching is case-sensitive: Microsoft Word turned into MICROSOFT WORD must read as -1. A
        // text that is already in capitals is unchanged by toUpper() and still matches, so it is
        // left out of this check.
        if (name != name.toUpper()) {
            EXPECT_EQ(item->property("itemType").toInt(), -1) << name.toStdString();
        }
    }
    // Makes an item type added to or removed from the enum show up here, and proves that the loop
    // ran. Keys are counted and not distinct values, so two names for one number would count
    // twice.
    EXPECT_EQ(rows, 60);
    // Reading accepts more texts than writing produces: 5 and 37 are each reached by two
    // spellings. Near misses are not repaired, so Layer Package with a space and web map in lower
    // case read as -1.
    for (const auto& [text, value] : std::vector<std::pair<QString, int>> { { QStringLiteral("LayerPackage"), 29 },
             { QStringLiteral("Layer Package"), -1 }, { QStringLiteral("VAL_ITEM_TYPE_CODE_ATTACHMENT"), 5 },
             { QStringLiteral("Code Attachment"), 5 }, { QStringLiteral("Microsoft Word"), 37 },
             { QStringLiteral("Microsoft World"), 37 }, { QStringLiteral("web map"), -1 },
             { QStringLiteral("Web Map"), 53 } }) {
        item->setProperty("json", QVariantMap { { QStringLiteral("type"), text } });
        EXPECT_EQ(item->property("itemType").toInt(), value) << text.toStdString();
    }
    // Of the two texts that read as 37, the write has to pick Microsoft Word.
    item->setProperty("itemType", 37);
    EXPECT_EQ(
        item->property("json").toMap().value(QStringLiteral("type")).toString(), QStringLiteral("Microsoft Word"));
}

TEST_F(PortalValues, ExtentsReadBothFormsAndAreWrittenAsObjects)
{
    auto item = make(QStringLiteral("PortalItemInfo"));
    auto* info = qobject_cast<QmlPortalItemInfo*>(item.get());
    ASSERT_TRUE(info);
    // The array form holds two corners, minimum first: (-10, -20) and (30, 40.5) give xMin -10 and
    // yMax 40.5. It has no place for a spatial reference, so the item's reads as empty.
    info->setJson(
        { { QStringLiteral("extent"), QVariantList { QVariantList { -10, -20 }, QVariantList { 30, 40.5 } } } });
    // extent() hands out a new object that the caller has to delete, hence the unique_ptr here and
    // around the later reads.
    std::unique_ptr<QmlEnvelope> extent(info->extent());
    EXPECT_EQ(extent->xMin(), -10);
    EXPECT_EQ(extent->yMax(), 40.5);
    std::unique_ptr<QmlSpatialReference> reference(info->spatialReference());
    EXPECT_TRUE(reference->spatialReference().isEmpty());

    info->setJson({ { QStringLiteral("extent"),
        QVariantList { QVariantList { 1, 2 }, QVariantList { 3, 4 }, QVariantList { 5, 6 } } } });
    // Three pairs are not two corners. The result is an empty envelope, not one made from the
    // first two pairs or from the bounds of all three.
    EXPECT_TRUE(std::unique_ptr<QmlEnvelope>(info->extent())->envelope().isEmpty());

    // The object form with its own spatial reference, which the item's
    // spatialReference falls back to.
    info->setJson({ { QStringLiteral("extent"),
        QVariantMap { { QStringLiteral("xmin"), 1 }, { QStringLiteral("ymin"), 2 }, { QStringLiteral("xmax"), 3 },
            { QStringLiteral("ymax"), 4 },
            { QStringLiteral("spatialReference"), QVariantMap { { QStringLiteral("wkid"), 4326 } } } } } });
    EXPECT_EQ(std::unique_ptr<QmlSpatialReference>(info->spatialReference())->spatialReference().wkid(), 4326);

    // Writing always emits both signals, even for the same envelope; the
    // extent goes out as an object.
    std::unique_ptr<QmlEnvelope> same(info->extent());
    SignalOrder order(info);
    info->setExtent(same.get());
    EXPECT_EQ(
        order.names, (QStringList { QStringLiteral("extentChanged"), QStringLiteral("spatialReferenceChanged") }));
    EXPECT_EQ(info->json().value(QStringLiteral("extent")).userType(), QMetaType::QVariantMap);

    // Null: the extent without a warning, the spatial reference with one.
    WarningLog log;
    WarningLog::lines().clear();
    info->setExtent(nullptr);
    EXPECT_TRUE(WarningLog::lines().isEmpty());
    // value() gives a null QVariant for a missing key as well as for a null entry, so this check
    // holds in both cases and does not tell them apart.
    EXPECT_TRUE(info->json().value(QStringLiteral("extent")).isNull());
    info->setSpatialReference(nullptr);
    // Asserted and not just expected, because first() on an empty list is not allowed.
    ASSERT_EQ(WarningLog::lines().size(), 1);
    EXPECT_TRUE(WarningLog::lines().first().contains(QStringLiteral("propertyName=spatialReference")));
}

TEST_F(PortalValues, SizesPast2GiBReachScriptsAsExactNumbers)
{
    auto item = make(QStringLiteral("PortalItemInfo"));
    item->setProperty("json", QVariantMap { { QStringLiteral("size"), qlonglong(5368709120LL) } });
    // 5368709120 is 5 GiB and does not fit in 32 bits. Script numbers are doubles, which hold
    // whole numbers exactly up to 2 to the power of 53, so the comparison can be exact.
    EXPECT_EQ(evaluate(item.get(), QStringLiteral("self.size")).toNumber(), 5368709120.0);
    evaluate(item.get(), QStringLiteral("self.size = 6442450944"));
    // The other direction: the script passes a double, and the stored entry must still give the
    // exact 64-bit integer.
    EXPECT_EQ(item->property("json").toMap().value(QStringLiteral("size")).toLongLong(), 6442450944LL);

    auto progress = makeValue(QStringLiteral("PortalProgressInfo"));
    progress->setProperty("json",
        QVariantMap { { QStringLiteral("bytesSent"), qlonglong(3000000000LL) },
            { QStringLiteral("totalBytesToSend"), qlonglong(4000000000LL) } });
    EXPECT_EQ(evaluate(progress.get(), QStringLiteral("self.totalBytesToSend - self.bytesSent")).toNumber(), 1e9);
}

// Wrong kinds under every key, a huge text and deep nesting: every property
// reads its form's fallback and nothing throws into the script.
TEST_F(PortalValues, WrongKindsUnderEveryKeyReadAsTheFormsFallbacks)
{
    // The number 9.3e18 is above the largest 64-bit signed integer, about 9.22e18, so getters that
    // convert to an integer have to check the range first.
    const QVariantList wrongKinds { QVariantList { 1, QStringLiteral("x") },
        QVariantMap { { QStringLiteral("a"), QVariantMap { { QStringLiteral("b"), 1 } } } }, 9.3e18, true,
        QStringLiteral("text") };
    for (const QString& type :
        { QStringLiteral("PortalItemInfo"), QStringLiteral("PortalInfo"), QStringLiteral("PortalGroupInfo"),
            QStringLiteral("PortalUserInfo"), QStringLiteral("PortalServiceInfo"), QStringLiteral("PortalProgressInfo"),
            QStringLiteral("PortalResourceInfo"), QStringLiteral("PortalFolderInfo") }) {
        auto value = makeValue(type);
        const QMetaObject* meta = value->metaObject();
        for (const QVariant& wrong : wrongKinds) {
            QVariantMap json;
            for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
                json.insert(QString::fromLatin1(meta->property(i).name()), wrong);
            // Adds JSON keys that the property names may not cover, such as type, which is the key
            // behind itemType.
            for (const char* key : { "id", "type", "extent", "serviceurl", "encodedServiceURL", "estimatedFinishedTime",
                     "user", "spatialReference" })
                json.insert(QString::fromLatin1(key), wrong);
            value->setProperty("json", json);
            // The for-in loop reads each enumerable member and so runs the getters. An exception
            // inside the function comes back from the call as an error value, which the check
            // below looks for.
            const QJSValue all = evaluate(value.get(),
                QStringLiteral(
                    "(function() { var n = 0; for (var p in self) { var v = self[p]; ++n; } return n; })()"));
            EXPECT_FALSE(all.isError()) << type.toStdString() << ": " << all.toString().toStdString();
        }
        value->setProperty("json",
            QVariantMap {
                { QStringLiteral("created"), QVariantMap() }, { QStringLiteral("size"), 9223372036854775807.0 } });
        if (meta->indexOfProperty("created") >= 0) {
            // An empty map is no time, so created falls back to the epoch, 0 milliseconds, and not
            // to an invalid date.
            EXPECT_EQ(value->property("created").toDateTime().toMSecsSinceEpoch(), 0) << type.toStdString();
        }
    }
    auto item = make(QStringLiteral("PortalItemInfo"));
    // As a double, 9223372036854775807 rounds up to 2 to the power of 63, one more than qlonglong
    // can hold. The size has to read as the fallback -1 and not as an overflowed cast.
    item->setProperty("json", QVariantMap { { QStringLiteral("size"), 9223372036854775807.0 } });
    EXPECT_EQ(item->property("size").toLongLong(), -1);

    const QString description(10 * 1024 * 1024, QLatin1Char('d'));
    item->setProperty("json", QVariantMap { { QStringLiteral("description"), description } });
    // Script strings and QString both count UTF-16 units, so the two lengths can be compared
    // directly: 10485760 on each side, with nothing cut off.
    EXPECT_EQ(evaluate(item.get(), QStringLiteral("self.description.length")).toInt(), description.size());
}

} // namespace
