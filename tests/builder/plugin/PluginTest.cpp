// The plugin as a QML engine loads it from bin/qml: its metadata, types,
// singleton, import path and resources, and the framework's plugin beside it
// in one engine.

#include "LogCapture.h"
#include "QmlSourceObjects.h"
#include "SignedLines.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>

namespace PluginTest {

// Loads the built plugin through real QML engines and inspects the result from C++: small QML
// documents expose types, enum values and the singleton as properties, which the tests then read.
// Most tests build an engine, make a document in it that imports the module, and look at the made
// object, the captured log or the resources. Importing the module is what loads the plugin, so
// resource and import path checks come after a document was made. The folder comes from a macro
// that must expand to a string literal, as QStringLiteral works at compile time.
const QString kQmlDir = QStringLiteral(TALLYFORM_QML_DIR);

using Made = QmlMadeObject;

std::unique_ptr<QQmlEngine> makeEngine()
{
    return makeQmlEngine(kQmlDir);
}

// The result holds the object, null if the document was refused, and the error text. It should be
// declared after its engine, so that it is destroyed first.
Made make(QQmlEngine& engine, const QByteArray& source)
{
    return makeQmlObject(engine, source);
}

// Counts occurrences in the whole captured text, so a fragment that appears twice in one message
// counts as two.
int count(const LogCapture& log, const QString& fragment)
{
    return log.text().count(fragment);
}

TEST(LoomcraftPlugin, describesItselfToThePluginLoader)
{
    QPluginLoader loader(kQmlDir + QStringLiteral("/Terrix/Loomcraft/libLoomcraftPlugin.so"));
    // The metadata is read from the library file without loading the plugin; if it cannot be read
    // the object is empty and errorString has the reason.
    const QJsonObject metaData = loader.metaData();
    ASSERT_FALSE(metaData.isEmpty()) << loader.errorString().toStdString();
    EXPECT_EQ(metaData.value("IID").toString(), QStringLiteral("org.qt-project.Qt.QQmlExtensionInterface"));
    EXPECT_EQ(metaData.value("className").toString(), QStringLiteral("LoomcraftPlugin"));
    EXPECT_EQ(metaData.value("uri").toArray(), QJsonArray { "Terrix.Loomcraft" });
    // A missing key also turns into an empty object, so this holds whether the plugin has no
    // metadata of its own or an empty one.
    EXPECT_EQ(metaData.value("MetaData").toObject(), QJsonObject());
    // The default of true makes a missing key fail, so the flag has to be present and false.
    EXPECT_FALSE(metaData.value("debug").toBool(true));

    QFile qmldir(kQmlDir + QStringLiteral("/Terrix/Loomcraft/qmldir"));
    ASSERT_TRUE(qmldir.open(QIODevice::ReadOnly));
    // The engine derives the library's file name from this plain name, so it must agree with the
    // libLoomcraftPlugin.so opened above.
    EXPECT_TRUE(qmldir.readAll().contains("plugin LoomcraftPlugin"));
}

// Loomcraft.x reaches the singleton although the name is also registered as
// an uncreatable type; the uncreatable types refuse with their reasons.
TEST(LoomcraftPlugin, registersItsTypes)
{
    LogCapture log;
    auto engine = makeEngine();
    const Made made = make(*engine, R"(
import QtQml 2.15
import Terrix.Loomcraft 1.0
QtObject {
    property bool runs: typeof Loomcraft.run === "function"
    property int keep: Loomcraft.KeepAspectRatio
    property int smooth: Loomcraft.SmoothTransformation
    property int expanding: Loomcraft.KeepAspectRatioByExpanding
    property bool shared: Loomcraft.sharedData !== null && Loomcraft.sharedData === Loomcraft.sharedData
    property Process process: Process {}
    property SynchronousProcess synchronous: SynchronousProcess {}
    property int failed: Process.FailedToStart
    property int crashExit: SynchronousProcess.CrashExit
    property int running: process.state === Process.NotRunning ? Process.Running : -1
})");
    ASSERT_TRUE(made.object) << made.errors.toStdString();
    EXPECT_TRUE(made.object->property("runs").toBool());
    // The expected numbers are those of Qt's own enums, KeepAspectRatio 1,
    // KeepAspectRatioByExpanding 2 and SmoothTransformation 1; the process values below likewise
    // match QProcess.
    EXPECT_EQ(made.object->property("keep").toInt(), 1);
    EXPECT_EQ(made.object->property("smooth").toInt(), 1);
    EXPECT_EQ(made.object->property("expanding").toInt(), 2);
    EXPECT_TRUE(made.object->property("shared").toBool());
    EXPECT_EQ(made.object->property("failed").toInt(), 0);
    EXPECT_EQ(made.object->property("crashExit").toInt(), 1);
    // The binding gives -1 unless a new Process starts out as NotRunning, so this checks the
    // initial state together with the enum value.
    EXPECT_EQ(made.object->property("running").toInt(), 2);

    for (const char* type : { "SharedData", "VelkitObject" }) {
        const Made refused = make(*engine,
            QByteArrayLiteral("import QtQml 2.15\nimport Terrix.Loomcraft 1.0\nQtObject { property var o: ") + type
                + " {} }");
        // The engine refuses the type while compiling the document, so there is no object and the
        // registered reason arrives in the error text.
        EXPECT_FALSE(refused.object) << type;
        EXPECT_TRUE(refused.errors.contains(QStringLiteral("The Terrix type %1 is not creatable").arg(type)))
            << refused.errors.toStdString();
    }
    // Several bindings in the first document use the singleton, yet the engine asks for it just
    // once.
    EXPECT_EQ(count(log, QStringLiteral("Providing Loomcraft singleton")), 1);
    for (const LogCapture::Entry& entry : log.entries()) {
        if (entry.category.startsWith(QLatin1String("Terrix.Loomcraft."))) {
            EXPECT_TRUE(beginsWithSignature(entry.text)) << entry.text.toStdString();
        }
    }
}

// The property hands the singleton's pointer to C++. The function reads through the singleton when
// called, so it can be run after another engine is gone; comparing with true makes an undefined
// value come out as false.
const QByteArray kSingletonSource = R"(
import QtQml 2.15
import Terrix.Loomcraft 1.0
QtObject {
    property QtObject loomcraft: Loomcraft
    function signedIn() { return Loomcraft.sharedData.object.signedIn === true }
})";

// Every engine gets the one object, and it outlives the engine that asked
// first: the others keep a live singleton.
TEST(LoomcraftPlugin, sharesOneSingletonBetweenEngines)
{
    auto first = makeEngine();
    auto second = makeEngine();
    Made a = make(*first, kSingletonSource);
    Made b = make(*second, kSingletonSource);
    ASSERT_TRUE(a.object && b.object) << a.errors.toStdString() << b.errors.toStdString();
    // A QPointer turns null when its object is deleted, which a raw pointer would not reveal.
    QPointer<QObject> singleton = a.object->property("loomcraft").value<QObject*>();
    ASSERT_TRUE(singleton);
    EXPECT_EQ(b.object->property("loomcraft").value<QObject*>(), singleton.data());

    // The object goes before the engine that made it. An engine normally deletes a singleton it
    // was given by a provider unless C++ owns the object, so destroying the first engine is the
    // moment at which a shared one could be lost.
    a.object.reset();
    first.reset();
    ASSERT_TRUE(singleton);
    EXPECT_EQ(b.object->property("loomcraft").value<QObject*>(), singleton.data());
    QVariant signedIn;
    // A QML function without declared types returns a QVariant, so the return argument must be one
    // for the call to be found.
    EXPECT_TRUE(QMetaObject::invokeMethod(b.object.get(), "signedIn", Q_RETURN_ARG(QVariant, signedIn)));
    EXPECT_FALSE(signedIn.toBool());

    b.object.reset();
    second.reset();
    // With the last engine gone as well, the singleton must still exist.
    EXPECT_TRUE(singleton);
}

TEST(LoomcraftPlugin, addsTheEmbeddedImportPathOnce)
{
    {
        LogCapture log;
        auto engine = makeEngine();
        const Made made = make(*engine, "import QtQml 2.15\nimport Terrix.Loomcraft 1.0\nQtObject {}");
        ASSERT_TRUE(made.object) << made.errors.toStdString();
        EXPECT_EQ(count(log, QStringLiteral("Added embedded resource import path")), 1);
        // The path is listed here in its qrc: form, while the next block adds it as :/imports; the
        // plugin has to recognise both as one path.
        EXPECT_TRUE(engine->importPathList().contains(QStringLiteral("qrc:/imports")));
        // A second document in the same engine must not add the path again, so the count stays at
        // one.
        const Made again = make(*engine, "import QtQml 2.15\nimport Terrix.Loomcraft 1.0\nQtObject {}");
        EXPECT_EQ(count(log, QStringLiteral("Added embedded resource import path")), 1);
    }
    {
        LogCapture log;
        auto engine = makeEngine();
        engine->addImportPath(QStringLiteral(":/imports"));
        // Taken after the path was added by hand but before the import loads the plugin, so the
        // later comparison shows that the plugin changes neither the entries nor their order.
        const QStringList before = engine->importPathList();
        const Made made = make(*engine, "import QtQml 2.15\nimport Terrix.Loomcraft 1.0\nQtObject {}");
        ASSERT_TRUE(made.object) << made.errors.toStdString();
        EXPECT_EQ(count(log, QStringLiteral("Added embedded resource import path")), 0);
        EXPECT_EQ(engine->importPathList(), before);
    }
}

// The embedded module resolves from the plugin's resources; its module file
// lists the components in their order (their files arrive one by one).
TEST(LoomcraftPlugin, servesTheEmbeddedModule)
{
    auto engine = makeEngine();
    const Made made = make(*engine, R"(
import QtQml 2.15
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0
QtObject {})");
    // Resources compiled into a library are registered when it is loaded, so the document has to
    // be made before the file below can be opened.
    ASSERT_TRUE(made.object) << made.errors.toStdString();

    QFile qmldir(QStringLiteral(":/imports/Terrix/Loomcraft/Private/qmldir"));
    ASSERT_TRUE(qmldir.open(QIODevice::ReadOnly | QIODevice::Text));
    // The empty string stands for the blank line after the module line. Each name then fills both
    // markers, as in "AppSummary 1.0 AppSummary.qml".
    QStringList expected { QStringLiteral("module Terrix.Loomcraft.Private"), QString() };
    for (const char* name : { "AppSummary", "AppToolConfig", "AppToolWindow", "AppsDialog", "AppsGridView",
             "CheckBoxEx", "CheckBoxStyleEx", "ImageButton", "ItemProgress", "LabelValue", "MessageBox", "Portal",
             "PortalItem", "PortalRequest", "SideBar", "SignInButton", "SignInDialog", "StatusIndicator",
             "StyledButton", "StyledTabView", "StyledText", "ToolSideBar" })
        expected << QStringLiteral("%1 1.0 %1.qml").arg(QLatin1String(name));
    // Splitting at line ends leaves an empty last part when the text ends with a newline, so this
    // expects exactly one at the end of the file.
    expected << QString();
    EXPECT_EQ(QString::fromUtf8(qmldir.readAll()).split(QLatin1Char('\n')), expected);
}

// The plugin's own translations for its 31 locales; Qt's where Debian has
// them, each with the catalogues it loads beside itself.
TEST(LoomcraftPlugin, carriesTheTranslations)
{
    auto engine = makeEngine();
    const Made made = make(*engine, "import QtQml 2.15\nimport Terrix.Loomcraft 1.0\nQtObject {}");
    // As with the embedded module, the catalogues are resources of the plugin and can be found
    // once it is loaded.
    ASSERT_TRUE(made.object) << made.errors.toStdString();
    for (const char* locale :
        { "ar", "cs", "da", "de", "en", "es", "et", "fi", "fr", "he", "hr", "it", "ja", "ko", "lt", "lv", "nb_NO", "nl",
            "pl", "pt_BR", "pt_PT", "ro", "ru", "sr", "sv", "th", "tr", "vi", "zh_CN", "zh_HK", "zh_TW" })
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/languages/LoomcraftPlugin_%1.qm").arg(QLatin1String(locale))))
            << locale;
    for (const char* file : { "qt_de.qm", "qtbase_de.qm", "qtquickcontrols_de.qm", "qt_ja.qm", "qtbase_ja.qm" })
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/qt_translations/%1").arg(QLatin1String(file)))) << file;
    // Not in Qt's list (el stands in for en), or not made by Qt.
    for (const char* file : { "qt_en.qm", "qt_el.qm", "qtquickcontrols_et.qm" })
        EXPECT_FALSE(QFile::exists(QStringLiteral(":/qt_translations/%1").arg(QLatin1String(file)))) << file;
}

// The framework's plugin and this one in one engine: their VelkitObject
// types are distinct types, and objects of both work.
TEST(LoomcraftPlugin, loadsBesideTheFrameworkPlugin)
{
    auto engine = makeEngine();
    const Made made = make(*engine, R"(
import QtQml 2.15
import Terrix.Velkit 1.0 as V
import Terrix.Loomcraft 1.0 as L
QtObject {
    property V.AppInfo info: V.AppInfo {}
    property L.Process process: L.Process { program: "true" }
    property V.VelkitObject velkitBase: info
    property L.VelkitObject loomcraftBase: process
    property string version: V.Velkit.version
    property bool runs: typeof L.Loomcraft.run === "function"
})");
    ASSERT_TRUE(made.object) << made.errors.toStdString();
    // The document assigned an AppInfo to a property of the framework's base type, so a live
    // pointer shows that the assignment was accepted.
    EXPECT_TRUE(made.object->property("velkitBase").value<QObject*>());
    EXPECT_EQ(
        made.object->property("loomcraftBase").value<QObject*>(), made.object->property("process").value<QObject*>());
    EXPECT_FALSE(made.object->property("version").toString().isEmpty());
    EXPECT_TRUE(made.object->property("runs").toBool());

    // The document's meta-object gives the C++ type name behind each property, which tells apart
    // two types that QML knows by the same name.
    const QMetaObject* meta = made.object->metaObject();
    const QString velkitType = QString::fromLatin1(meta->property(meta->indexOfProperty("velkitBase")).typeName());
    const QString loomcraftType
        = QString::fromLatin1(meta->property(meta->indexOfProperty("loomcraftBase")).typeName());
    EXPECT_NE(velkitType, loomcraftType);
    // Meta types are looked up by name, so classes sharing a C++ name would share an id. A name
    // that is not registered gives the id 0, so this also fails if neither type is known.
    EXPECT_NE(QMetaType::type(velkitType.toLatin1()), QMetaType::type(loomcraftType.toLatin1()));

    // Neither base stands for the other's.
    for (const QByteArray& crossed : { QByteArray("property L.VelkitObject wrong: V.AppInfo {}"),
             QByteArray("property V.VelkitObject wrong: L.Process {}") }) {
        // The V and L qualifiers keep the two types of the same name apart in one document;
        // assigning across them must fail as a type mismatch.
        const Made refused = make(*engine,
            "import QtQml 2.15\nimport Terrix.Velkit 1.0 as V\nimport Terrix.Loomcraft 1.0 as L\nQtObject { " + crossed
                + " }");
        EXPECT_FALSE(refused.object) << crossed.constData();
    }
}

} // namespace PluginTest
