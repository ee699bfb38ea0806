// The plugin as QML engines load it from bin/qml: its metadata, its
// registrations, engine set-up (import path, resources, catalogues, logging,
// image provider) and the TerrixRuntime singleton across engines.

#include "QmlSourceObjects.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QTranslator>

#include <cmath>
#include <memory>

namespace PluginTest {

// The build supplies the directory as a macro. kPluginPath is built from kQmlDir at start-up, so
// the two must stay in this order.
const QString kQmlDir = QStringLiteral(TALLYFORM_QML_DIR);
const QString kPluginPath = kQmlDir + QStringLiteral("/Terrix/Velkit/Runtime/libVelkitRuntimePlugin.so");

using Made = QmlMadeObject;

std::unique_ptr<QQmlEngine> makeEngine()
{
    return makeQmlEngine(kQmlDir);
}

// The body follows the extra imports directly, so imports has to end with its own line break or
// semicolon. Errors of the document come back in the result, which is why the tests assert on the
// object first and print the errors.
Made make(QQmlEngine& engine, const QByteArray& body, const QByteArray& imports = QByteArray())
{
    return makeQmlObject(engine, "import QtQuick 2.15\nimport Terrix.Velkit.Runtime 1.0\n" + imports + body);
}

// Calls a QML function without parameters; such functions return a QVariant whatever they compute.
// A failed call marks the test as failed but does not stop it, and the caller then gets an invalid
// QVariant.
QVariant call(QObject* object, const char* method)
{
    QVariant result;
    EXPECT_TRUE(QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result))) << method;
    return result;
}

// Collects the messages of the runtime's categories without touching the
// filter rules, so that what the plugin installed decides what arrives.
class RuntimeMessages
{
public:
    // The object is published before the handler goes in, and the destructor undoes the two steps
    // in reverse, so the handler has a target for as long as it is installed. Only one instance
    // may live at a time, since a second would take over the shared pointer and clear it when it
    // goes.
    RuntimeMessages()
    {
        current = this;
        m_previous = qInstallMessageHandler(&RuntimeMessages::handler);
    }
    ~RuntimeMessages()
    {
        qInstallMessageHandler(m_previous);
        current = nullptr;
    }
    QStringList lines;

private:
    // Qt takes a plain function as handler, hence the static pointer to the collecting object.
    // Messages of every category are recorded as type number, category and text, and are not
    // passed on to the previous handler. Category and text go into one arg call, so a percent sign
    // in either is not taken for a placeholder.
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (current)
            current->lines << QStringLiteral("%1|%2|%3").arg(int(type)).arg(QLatin1String(context.category), message);
    }
    static inline RuntimeMessages* current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

TEST(VelkitRuntimePlugin, describesItselfToThePluginLoader)
{
    // The metadata can be read without loading the library, so this test needs no engine.
    QPluginLoader loader(kPluginPath);
    const QJsonObject metaData = loader.metaData();
    ASSERT_FALSE(metaData.isEmpty()) << loader.errorString().toStdString();
    EXPECT_EQ(metaData.value("IID").toString(), QStringLiteral("org.qt-project.Qt.QQmlExtensionInterface"));
    EXPECT_EQ(metaData.value("className").toString(), QStringLiteral("VelkitRuntimePlugin"));
    EXPECT_EQ(metaData.value("uri").toArray(), QJsonArray { "Terrix.Velkit.Runtime" });
    // Checked before the emptiness below, because a missing key would also convert to an empty
    // object.
    ASSERT_TRUE(metaData.value("MetaData").isObject());
    EXPECT_TRUE(metaData.value("MetaData").toObject().isEmpty());
    // The default of true makes a missing or non-boolean entry fail as well.
    EXPECT_FALSE(metaData.value("debug").toBool(true));

    QFile qmldir(kQmlDir + QStringLiteral("/Terrix/Velkit/Runtime/qmldir"));
    ASSERT_TRUE(qmldir.open(QIODevice::ReadOnly));
    EXPECT_TRUE(qmldir.readAll().contains("plugin VelkitRuntimePlugin"));
}

TEST(VelkitRuntimePlugin, readsEnumerationsAndRefusesUncreatableTypes)
{
    auto engine = makeEngine();
    // QML reads a name that an enumeration lacks as undefined. The names therefore have to be
    // spelled exactly as the module registers them, and noLayerType9 uses the same behaviour to
    // show that a name is absent.
    const Made made = make(*engine, R"(
QtObject {
    property var values: [Enums.LayerStatusUninitialized, Enums.LayerStatusInitializing,
        Enums.LayerStatusInitialized, Enums.LayerStatusErrored, Enums.LayerTypeWmsDynamicMapService,
        Enums.LayerTypePosition, Enums.LayerTypeOpenStreetMap, Enums.PortalItemTypeUnknown,
        Enums.PortalFileTypeUnknown, Enums.PortalModeUnknown, Enums.PortalStatusUnknown,
        Enums.LinearUnitCodeYardUS, Enums.PositionChangeTypeNoChange, Enums.PositionChangeTypeFixStatus,
        Enums.SolveCodeNuetralAttributeParametersRestrictionUsageValue,
        Enums.SolveCodeUndefinedOuputSpatialReference, Enums.AreaUnitCodeSquareChain_US]
    property bool noLayerType9: Enums.LayerTypeNine === undefined
    property string runtimeType: TerrixRuntime.objectType
})");
    ASSERT_TRUE(made.object) << made.errors.toStdString();
    // Compared by position with the list in the document: LayerStatusUninitialized is 3,
    // LayerStatusErrored is 0, and the four portal Unknown values are -1.
    EXPECT_EQ(made.object->property("values").toList(),
        QVariantList({ 3, 1, 2, 0, 10, 13, 14, -1, -1, -1, -1, 109002, 0, 32, 19, 24, 109411 }));
    EXPECT_TRUE(made.object->property("noLayerType9").toBool());
    EXPECT_EQ(made.object->property("runtimeType").toString(), QStringLiteral("TerrixRuntime"));

    // Each type is tried as the value of a property, giving for example "QtObject { property var
    // o: Enums {} }". The text is searched for within the errors because QML puts the document's
    // position in front of it.
    for (const char* type : { "RuntimeObject", "Enums", "RuntimeError" }) {
        const Made refused = make(*engine, QByteArrayLiteral("QtObject { property var o: ") + type + " {} }");
        EXPECT_FALSE(refused.object) << type;
        EXPECT_TRUE(refused.errors.contains(QStringLiteral("The Terrix type %1 is not creatable").arg(type)))
            << refused.errors.toStdString();
    }
}

TEST(VelkitRuntimePlugin, addsTheEmbeddedImportPathAndServesItsResources)
{
    auto engine = makeEngine();
    // The object itself is of no interest: importing the module is what makes the engine load and
    // run the plugin, so every check below has to come after it.
    const Made made = make(*engine, "QtObject {}");
    ASSERT_TRUE(made.object) << made.errors.toStdString();
    // Qt keeps the resource folder as a qrc URL.
    EXPECT_EQ(engine->importPathList().count(QStringLiteral("qrc:/imports")), 1)
        << engine->importPathList().join(' ').toStdString();
    EXPECT_FALSE(engine->importPathList().contains(QStringLiteral(":/imports")));
    EXPECT_TRUE(engine->imageProvider(QStringLiteral("TerrixRuntimeImageProvider")));

    EXPECT_TRUE(QFile::exists(QStringLiteral(":/imports/Terrix/Velkit/Runtime/Controls/qmldir")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/imports/Terrix/Velkit/Runtime/WebMap/qmldir")));
    const QStringList languages = QDir(QStringLiteral(":/languages")).entryList();
    // The 31 translated catalogues listed in the next test and the English one. A new language
    // changes this number and that list together.
    EXPECT_EQ(languages.size(), 32) << languages.join(' ').toStdString();
    for (const char* name : { "VelkitRuntimePlugin_de.qm", "VelkitRuntimePlugin_nb_NO.qm",
             "VelkitRuntimePlugin_pt_BR.qm", "VelkitRuntimePlugin_zh_TW.qm" })
        EXPECT_TRUE(languages.contains(QLatin1String(name))) << name;
}

// Every catalogue but English (whose texts are the sources) translates the
// map widgets' and the web map's texts.
TEST(VelkitRuntimePlugin, catalogueTranslatesTheWidgetsAndTheWebMap)
{
    // The engine is here to load the plugin, whose resources hold the catalogues. The translators
    // below read them directly and are not installed in the application.
    auto engine = makeEngine();
    const Made made = make(*engine, "QtObject {}");
    ASSERT_TRUE(made.object) << made.errors.toStdString();
    const char* const languages[]
        = { "ar", "cs", "da", "de", "el", "es", "et", "fi", "fr", "he", "hr", "it", "ja", "ko", "lt", "lv", "nb_NO",
              "nl", "pl", "pt_BR", "pt_PT", "ro", "ru", "sr", "sv", "th", "tr", "vi", "zh_CN", "zh_HK", "zh_TW" };
    const struct
    {
        const char* context;
        const char* source;
    } texts[] = { { "PortalItemsView", "Type" }, { "PortalItemsView", "Owner" }, { "PortalItemsView", "Created" },
        { "PortalItemsView", "Last Modified" }, { "PositionDisplayButton", "Hide Position" },
        { "PositionDisplayButton", "Show Position" }, { "PositionDisplayButton", "Off" },
        { "PositionDisplayButton", "On" }, { "PositionDisplayButton", "Autopan" },
        { "PositionDisplayButton", "Navigation" }, { "PositionDisplayButton", "Compass" }, { "ScaleBar", "km" },
        { "ScaleBar", "m" }, { "WebMap", "Map data \u00a9 OpenStreetMap contributors, CC BY-SA" },
        { "WebMap", "The web map is not valid JSON." }, { "WebMap", "There was an error!" },
        { "WebMap", "Basemap is not supported. Using default. " } };
    for (const char* language : languages) {
        QTranslator translator;
        ASSERT_TRUE(
            translator.load(QStringLiteral(":/languages/VelkitRuntimePlugin_%1.qm").arg(QLatin1String(language))))
            << language;
        // translate returns an empty string when the catalogue has no entry, so this finds missing
        // texts but accepts a translation equal to its source, such as "km" in German.
        for (const auto& text : texts)
            EXPECT_FALSE(translator.translate(text.context, text.source).isEmpty()) << language << " " << text.source;
    }

    // The loop above only shows that entries exist; these samples pin the wording, in several
    // scripts, including units that differ from the source ("км", "公里") and units that do not.
    const struct
    {
        const char* language;
        const char* show;
        const char* kilometres;
    } samples[] = { { "de", "Position anzeigen", "km" }, { "ru", "Показать местоположение", "км" },
        { "ja", "位置を表示", "km" }, { "zh_TW", "顯示位置", "公里" } };
    for (const auto& sample : samples) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(
            QStringLiteral(":/languages/VelkitRuntimePlugin_%1.qm").arg(QLatin1String(sample.language))));
        EXPECT_EQ(translator.translate("PositionDisplayButton", "Show Position"), QString::fromUtf8(sample.show))
            << sample.language;
        EXPECT_EQ(translator.translate("ScaleBar", "km"), QString::fromUtf8(sample.kilometres)) << sample.language;
    }
}

// Engine set-up turns runtime logging below critical off, whatever the
// application asked for before the import, and leaves critical messages on.
TEST(VelkitRuntimePlugin, leavesOnlyCriticalRuntimeMessagesAfterSetUp)
{
    // Both settings ask for more logging and have to be made before the import, so that the checks
    // below show set-up overriding them.
    qApp->setProperty("Terrix.Runtime.loggingEnabled", true);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    auto engine = makeEngine();
    const Made made = make(*engine, "QtObject {}");
    ASSERT_TRUE(made.object) << made.errors.toStdString();
    EXPECT_FALSE(qApp->property("Terrix.Runtime.loggingEnabled").toBool());

    // Installed after set-up, so that messages from the import itself do not end up in the lines
    // compared below.
    RuntimeMessages messages;
    QLoggingCategory map("Terrix.Runtime.Map");
    QLoggingCategory extras("Terrix.Extras.Sample");
    QLoggingCategory other("Sample.Other");
    qCDebug(map) << "map debug";
    qCWarning(map) << "map warning";
    qCDebug(extras) << "extras debug";
    qCCritical(map) << "map critical";
    qCCritical(other) << "other critical";
    // The whole list is compared, so one debug or warning message getting through fails the test.
    // The leading 2 is the number of QtCriticalMsg; the unrelated category shows that critical
    // messages outside the runtime stay on too.
    EXPECT_EQ(messages.lines,
        QStringList(
            { QStringLiteral("2|Terrix.Runtime.Map|map critical"), QStringLiteral("2|Sample.Other|other critical") }));
}

// The singleton is one object for the process, owned by C++: the first
// engine's destruction neither deletes it nor leaves it creating objects in
// a dead engine.
TEST(VelkitRuntimePlugin, sharesOneSingletonThatOutlivesTheFirstEngine)
{
    const QByteArray source = R"(
QtObject {
    property QtObject runtime: TerrixRuntime
    function make() { return TerrixRuntime.createObject("Text", { text: "made" }) }
})";
    auto first = makeEngine();
    auto second = makeEngine();
    Made a = make(*first, source);
    Made b = make(*second, source);
    ASSERT_TRUE(a.object && b.object) << a.errors.toStdString() << b.errors.toStdString();
    // A QPointer turns null when its object is deleted, so testing it again after the first engine
    // has gone shows whether the singleton survived.
    QPointer<QObject> singleton = a.object->property("runtime").value<QObject*>();
    ASSERT_TRUE(singleton);
    EXPECT_EQ(b.object->property("runtime").value<QObject*>(), singleton.data());
    EXPECT_EQ(QQmlEngine::objectOwnership(singleton), QQmlEngine::CppOwnership);

    // The object goes before the engine that made it, here and in the later steps.
    a.object.reset();
    first.reset();
    ASSERT_TRUE(singleton);
    // Only the second engine is left, so the new object has to belong to it; a singleton still
    // bound to the first engine would fail here or at the check of qmlEngine below.
    QObject* made = call(b.object.get(), "make").value<QObject*>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->property("text").toString(), QStringLiteral("made"));
    EXPECT_EQ(qmlEngine(made), second.get());

    // A third engine, made after the first went, uses the same object.
    auto third = makeEngine();
    Made c = make(*third, source);
    ASSERT_TRUE(c.object) << c.errors.toStdString();
    EXPECT_EQ(c.object->property("runtime").value<QObject*>(), singleton.data());
    // The same step once more: now the third engine is the only one left, although the singleton
    // existed before that engine was made.
    b.object.reset();
    second.reset();
    QObject* again = call(c.object.get(), "make").value<QObject*>();
    ASSERT_TRUE(again);
    EXPECT_EQ(qmlEngine(again), third.get());
}

// createObject compiles a document with QtQuick and the module imported:
// any type in scope, values as they were given.
TEST(VelkitRuntimePlugin, createsObjectsByTypeName)
{
    auto engine = makeEngine();
    // The helpers turn a failed creation into a plain value, null or the text "null", so that the
    // checks below fail on it without a script error.
    const Made made = make(*engine, R"(
QtObject {
    function text(value) { var o = TerrixRuntime.createObject("Text", { text: value }); return o ? o.text : null }
    function keys() { return TerrixRuntime.createObject("DropArea", { keys: ["a", "b"] }).keys }
    function value() { return TerrixRuntime.createObject("Binding", { value: { a: 1, b: [1, "x"] } }).value }
    function number(value) { var o = TerrixRuntime.createObject("Binding", { value: value }); return o ? o.value : "null" }
    function badKey() { return TerrixRuntime.createObject("Item", { "1x": 1 }) === null }
    function unknown() { return TerrixRuntime.createObject("NoSuchType") === null }
    function badType() { return TerrixRuntime.createObject("Item { } Item", {}) === null }
    function point() { return TerrixRuntime.createObject("Item") !== null }
})");
    ASSERT_TRUE(made.object) << made.errors.toStdString();
    QObject* o = made.object.get();
    // Texts that would end or break a string literal if written into a document unescaped: quotes,
    // trailing backslashes, line breaks, the Unicode line and paragraph separators and control
    // characters. The long text tests size, the one with the brace must stay text and not become a
    // second Item, and the last is a null string.
    const QStringList texts
        = { QStringLiteral("a\"b"), QStringLiteral("back\\slash \\\" end\\"), QStringLiteral("line\nfeed\rreturn\ttab"),
              QStringLiteral("sep\u2028ar\u2029ators"), QStringLiteral("control \x01\x1f\x7f"),
              QString(100000, QLatin1Char('x')), QStringLiteral("}\nItem { id: injected"), QString() };
    for (const QString& text : texts) {
        QVariant result;
        ASSERT_TRUE(QMetaObject::invokeMethod(o, "text", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, text)));
        // Only the first 40 characters are printed, which keeps the text of 100000 characters out
        // of a failure message.
        EXPECT_EQ(result.toString(), text) << text.left(40).toStdString();
    }
    EXPECT_EQ(call(o, "keys").toStringList(), QStringList({ "a", "b" }));
    EXPECT_EQ(call(o, "value").toMap(), QVariantMap({ { "a", 1 }, { "b", QVariantList { 1, "x" } } }));
    // The values are compared exactly, so 0.1 and 1e-300 must come back without rounding. A failed
    // creation returns the text "null", which converts to 0 and so matches none of them.
    for (const double value : { std::nan(""), HUGE_VAL, -HUGE_VAL, 1e-300, 0.1 }) {
        QVariant result;
        ASSERT_TRUE(QMetaObject::invokeMethod(o, "number", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, value)));
        // NaN is not equal to itself, so it needs a check of its own.
        if (std::isnan(value))
            EXPECT_TRUE(std::isnan(result.toDouble()));
        else
            EXPECT_EQ(result.toDouble(), value);
    }
    // The first three return true when createObject gives null: for a property name that is no
    // identifier, for a type that does not exist, and for a type name that carries braces. The
    // last one leaves out the property argument and expects an object.
    EXPECT_TRUE(call(o, "badKey").toBool());
    EXPECT_TRUE(call(o, "unknown").toBool());
    EXPECT_TRUE(call(o, "badType").toBool());
    EXPECT_TRUE(call(o, "point").toBool());
}

// Set-up of a second engine keeps the first engine's provider as the global
// one; when that engine goes, the application property goes with it.
TEST(VelkitRuntimePlugin, keepsTheFirstImageProviderGlobalWhileItsEngineLives)
{
    // An invalid QVariant removes the dynamic property, so a value from an earlier test in this
    // process cannot be mistaken for this engine's.
    qApp->setProperty("TerrixRuntimeImageProvider", QVariant());
    auto first = makeEngine();
    Made a = make(*first, "QtObject {}");
    ASSERT_TRUE(a.object) << a.errors.toStdString();
    QQmlImageProviderBase* firstProvider = first->imageProvider(QStringLiteral("TerrixRuntimeImageProvider"));
    // The property holds the provider as a bare void pointer, so the comparison is by address.
    EXPECT_EQ(qApp->property("TerrixRuntimeImageProvider").value<void*>(), static_cast<void*>(firstProvider));

    auto second = makeEngine();
    Made b = make(*second, "QtObject {}");
    ASSERT_TRUE(b.object) << b.errors.toStdString();
    EXPECT_EQ(qApp->property("TerrixRuntimeImageProvider").value<void*>(), static_cast<void*>(firstProvider));

    // The engine owns its image providers and deletes them with itself, so a property left behind
    // would point at a deleted object. The second engine is still alive here, and its provider
    // does not take the place.
    a.object.reset();
    first.reset();
    EXPECT_FALSE(qApp->property("TerrixRuntimeImageProvider").isValid());
}

} // namespace PluginTest
