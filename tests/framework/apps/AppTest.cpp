/*
 * Loads small QML documents that declare an App and checks what the object derives from the folder
 * of its document: settings file, environment, dependencies, arguments, folder and info. SetUp
 * points the settings and data paths into a temporary directory through QSettings, makeApp writes
 * the folder and its main.qml, load creates the root object, and app casts it. The paths must be
 * set before a document is loaded. Environment variables, application properties and QSettings are
 * shared by the whole process, so the tests that change them put them back.
 */
#include "apps/App.h"
#include "apps/AppDependency.h"
#include "apps/AppInfo.h"
#include "files/FileFolder.h"
#include "files/Settings.h"

#include "AppTestSupport.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace AppTestSupport;

namespace {

class AppTest : public ::testing::Test
{
protected:
    // The types must be registered before a document that imports them is compiled, and once per
    // suite is enough because registration is global. AppDependency can be named in QML but not
    // created there.
    static void SetUpTestSuite()
    {
        qmlRegisterType<App>("Velkit.Test", 1, 0, "App");
        qmlRegisterUncreatableType<AppDependency>("Velkit.Test", 1, 0, "AppDependency", "not creatable");
    }

    void SetUp() override
    {
        m_settingsFolder = m_dir.filePath("Settings");
        m_dataFolder = m_dir.filePath("Data");
        // A default QSettings object writes to the store of the running application, which
        // outlives the object and the test. That is why TearDown removes both keys.
        QSettings settings;
        settings.setValue("settingsPath", m_settingsFolder);
        settings.setValue("dataPath", m_dataFolder);
    }

    // Runs also when a failed assertion has ended the test body early, so the keys do not leak
    // into the next test.
    void TearDown() override
    {
        QSettings settings;
        settings.remove("settingsPath");
        settings.remove("dataPath");
    }

    // An app folder whose root document declares an App.
    QString makeApp(const QString& name, const QVariantMap* appInfo, const QVariantMap* itemInfo,
        const QString& document = QStringLiteral("import Velkit.Test 1.0\nApp {}\n"))
    {
        const QString path = makeAppFolder(QDir(m_dir.path()), name, appInfo, itemInfo);
        // Replaces any main.qml already in the folder. The file is closed when this function
        // returns, so the whole document is on disk before load() reads it.
        QFile file(path + "/main.qml");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document.toUtf8());
        return path;
    }

    // The caller owns the object returned, and must let it go before the fixture's engine is
    // destroyed, which a local variable in the test does. On a QML error create() returns null and
    // the message is printed with the failure.
    std::unique_ptr<QObject> load(const QString& folder, const QString& fileName = QStringLiteral("main.qml"))
    {
        QQmlComponent component(&m_engine, QUrl::fromLocalFile(folder + "/" + fileName));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    // Gives a pointer that is still owned by the unique_ptr, or null if the root object is not an
    // App.
    static App* app(const std::unique_ptr<QObject>& object) { return qobject_cast<App*>(object.get()); }

    QTemporaryDir m_dir;
    QString m_settingsFolder;
    QString m_dataFolder;
    // Declared after m_dir and so destroyed before it: the engine is gone when the folder with its
    // documents is deleted.
    QQmlEngine m_engine;
};

TEST_F(AppTest, SettingsFileIsNamedAfterTheItemId)
{
    const QVariantMap appInfo;
    const QVariantMap itemInfo { { "id", "abc" } };
    const auto root = load(makeApp("withid", &appInfo, &itemInfo));
    Settings* settings = app(root)->settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->fileName(), m_settingsFolder + "/abc.json");
    // The App is the parent of its settings object, so the pointer is valid only as long as root
    // lives.
    EXPECT_EQ(settings->parent(), root.get());

    // Changing the path after the first call has no effect: the App returns the same object, which
    // goes on writing to the first file.
    QSettings().setValue("settingsPath", m_dir.filePath("Moved"));
    EXPECT_EQ(app(root)->settings(), settings);
    settings->setValue("Camera/captureResolution", 2);
    // Brings the value to the file before it is read back. The slash is part of the name: the key
    // is stored flat and not as a nested object.
    settings->sync();
    EXPECT_EQ(readJson(m_settingsFolder + "/abc.json").value("Camera/captureResolution"), 2);
}

TEST_F(AppTest, SettingsFileFallsBackToTheFolderName)
{
    const QVariantMap appInfo;
    const auto plain = load(makeApp("MyApp", &appInfo, nullptr));
    ASSERT_NE(app(plain)->settings(), nullptr);
    EXPECT_EQ(app(plain)->settings()->fileName(), m_settingsFolder + "/MyApp.json");

    // An id that is no plain id never becomes part of the path.
    const QVariantMap itemInfo { { "id", "../../outside" } };
    // Joined to the settings folder as it stands, this id would lead to a place outside the
    // temporary directory. The folder name is used instead and the id is logged.
    LogCapture log;
    const auto evil = load(makeApp("Evil", &appInfo, &itemInfo));
    ASSERT_NE(app(evil)->settings(), nullptr);
    EXPECT_EQ(app(evil)->settings()->fileName(), m_settingsFolder + "/Evil.json");
    EXPECT_TRUE(log.contains("Invalid item id"));
}

// A name is accepted if it starts with VELKIT_APP_, has something after the prefix and contains no
// "=". Loading the document is what applies the variables, so the log capture has to start before
// it.
TEST_F(AppTest, EnvironmentTakesOnlyTheProgramsOwnNames)
{
    const QByteArray path = qgetenv("PATH");
    // The old value shows that an accepted name overwrites a variable already set. The number 5
    // arrives as the text "5".
    qputenv("VELKIT_APP_MY_VAR", "old");
    const QVariantMap appInfo { { "environment",
        QVariantMap { { "VELKIT_APP_MY_VAR", 5 }, { "PATH", "/evil" }, { "LD_PRELOAD", "/evil/lib.so" },
            { "QT_PLUGIN_PATH", "/evil" }, { "VELKIT_APP_", "no name" }, { "VELKIT_APP_X=Y", "injection" } } } };
    LogCapture log;
    const auto root = load(makeApp("env", &appInfo, nullptr));
    EXPECT_EQ(qgetenv("VELKIT_APP_MY_VAR"), "5");
    EXPECT_EQ(qgetenv("PATH"), path);
    EXPECT_FALSE(qEnvironmentVariableIsSet("LD_PRELOAD"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_PLUGIN_PATH"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("VELKIT_APP_"));
    for (const char* name : { "\"PATH\"", "\"LD_PRELOAD\"", "\"QT_PLUGIN_PATH\"", "\"VELKIT_APP_X=Y\"" })
        EXPECT_TRUE(log.contains(QString::fromLatin1(name))) << name;
    // Loading the app changed the environment of the test process itself, so the variable would
    // otherwise still be set in later tests.
    qunsetenv("VELKIT_APP_MY_VAR");
}

// Of five entries two remain, the string "abc" and the map with the id "def". The entry without an
// id, the one whose id is a path, and the number are dropped.
TEST_F(AppTest, DependenciesAndTheirLookUp)
{
    const QVariantMap appInfo { { "dependencies",
        QVariantList { "abc", QVariantMap { { "itemId", "def" }, { "name", "Base map" } },
            QVariantMap { { "name", "nameless" } }, QVariantMap { { "itemId", "../up" }, { "name", "up" } }, 7 } } };
    const auto root = load(makeApp("deps", &appInfo, nullptr));
    App* item = app(root);
    QQmlListProperty<AppDependency> list = item->dependencies();
    ASSERT_EQ(list.count(&list), 2);
    EXPECT_EQ(list.at(&list, 0)->itemId(), "abc");
    EXPECT_EQ(list.at(&list, 0)->name(), "abc");
    EXPECT_EQ(list.at(&list, 1)->name(), "Base map");

    // With one argument the look-up goes by name, with two by the given key, and both ignore case.
    // Each returns the object already in the list and not a new one.
    AppDependency* baseMap = item->dependency("BASE MAP");
    ASSERT_NE(baseMap, nullptr);
    EXPECT_EQ(baseMap->itemId(), "def");
    EXPECT_EQ(item->dependency("itemId", "DEF"), baseMap);
    EXPECT_EQ(item->dependency("up"), nullptr);
    EXPECT_EQ(baseMap->type(), AppDependency::Undefined);
    EXPECT_EQ(baseMap->typeString(), "Undefined");

    // Without item information the data path is the folder itself.
    EXPECT_EQ(baseMap->folderPath(), m_dataFolder + "/def");
    EXPECT_EQ(baseMap->dataPath(), m_dataFolder + "/def");
}

// The name in iteminfo.json is appended to the dependency's folder only if it stays inside:
// "tiles.tpk" gives abc/tiles.tpk, while "../../escape.tpk" is ignored and the result is the
// folder itself.
TEST_F(AppTest, DependencyDataPathStaysInsideItsFolder)
{
    QDir().mkpath(m_dataFolder + "/abc");
    QDir().mkpath(m_dataFolder + "/bad");
    writeJson(m_dataFolder + "/abc/iteminfo.json", { { "title", "Tiles" }, { "name", "tiles.tpk" } });
    writeJson(m_dataFolder + "/bad/iteminfo.json", { { "name", "../../escape.tpk" } });
    AppDependency good({ { "itemId", "abc" } }, nullptr);
    EXPECT_EQ(good.dataPath(), m_dataFolder + "/abc/tiles.tpk");
    EXPECT_EQ(good.itemInfo().value("title"), "Tiles");
    AppDependency bad({ { "itemId", "bad" } }, nullptr);
    EXPECT_EQ(bad.dataPath(), m_dataFolder + "/bad");
}

TEST_F(AppTest, ArgumentsOnlyForTheRootObject)
{
    const QVariantMap appInfo;
    const auto root = load(makeApp("root", &appInfo, nullptr));
    EXPECT_EQ(app(root)->arguments(), QCoreApplication::arguments());

    const QString folder = makeApp("nested", &appInfo, nullptr);
    QFile outer(folder + "/Outer.qml");
    ASSERT_TRUE(outer.open(QIODevice::WriteOnly));
    // Outer.qml creates the App from Main.qml by a relative URL, which resolves against its own
    // folder, so the rename below must be done before Outer.qml is loaded. The App is then a child
    // and not the root object.
    outer.write(
        "import QtQuick 2.15\nItem { property Item inner: Qt.createComponent(\"Main.qml\").createObject(this) }\n");
    outer.close();
    QFile renamed(folder + "/main.qml");
    ASSERT_TRUE(renamed.rename(folder + "/Main.qml"));
    const auto outerObject = load(folder, "Outer.qml");
    auto* inner = qobject_cast<App*>(outerObject->property("inner").value<QQuickItem*>());
    ASSERT_NE(inner, nullptr);
    LogCapture log;
    EXPECT_TRUE(inner->arguments().isEmpty());
    EXPECT_TRUE(log.contains("App is not the root object"));
}

TEST_F(AppTest, ReleaseTypeIsReadOnce)
{
    qApp->setProperty("releaseType", "beta");
    const QVariantMap appInfo;
    const auto root = load(makeApp("release", &appInfo, nullptr));
    // Changed before releaseType() is first called, so "beta" shows that the value was taken when
    // the App was created and not when it was asked for.
    qApp->setProperty("releaseType", "final");
    EXPECT_EQ(app(root)->releaseType(), "beta");
    // Setting an invalid QVariant removes a dynamic property, which leaves the application object
    // as it was for the other tests.
    qApp->setProperty("releaseType", QVariant());
}

TEST_F(AppTest, FolderAndInfoOfTheDeclaringDocument)
{
    const QVariantMap appInfo { { "properties", QVariantMap { { "textColor", "#4c4c4c" } } } };
    const QVariantMap itemInfo { { "id", "abc" }, { "title", "Survey" } };
    const QString path = makeApp("folder", &appInfo, &itemInfo);
    const auto root = load(path);
    FileFolder* folder = app(root)->folder();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->path(), path);
    EXPECT_TRUE(folder->isConstant());
    EXPECT_TRUE(folder->isReadOnly());
    // Repeated calls return the same object. It is read-only, so the attempt to write below must
    // fail.
    EXPECT_EQ(app(root)->folder(), folder);
    EXPECT_FALSE(folder->writeTextFile("x.txt", "x"));

    AppInfo* info = app(root)->info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title(), "Survey");
    EXPECT_EQ(info->propertyValue("textColor"), "#4c4c4c");
    EXPECT_EQ(info->path(), path);
}

// An App made directly in C++ has no QML context, so there is no document whose folder it could
// use. The getters return null and log a message, and plain properties still have their defaults.
TEST_F(AppTest, WithoutContextNothingIsMade)
{
    App item;
    LogCapture log;
    EXPECT_EQ(item.folder(), nullptr);
    EXPECT_EQ(item.info(), nullptr);
    EXPECT_EQ(item.settings(), nullptr);
    EXPECT_TRUE(log.contains("No context"));
    EXPECT_TRUE(log.contains("Null info"));
    EXPECT_EQ(item.dependency("x"), nullptr);
    EXPECT_EQ(item.backButtonAction(), App::BackButtonQuit);
    EXPECT_EQ(item.fillColor(), QColor("white"));
}

TEST_F(AppTest, OpenUrlByNameEmitsTheSignal)
{
    const QVariantMap appInfo;
    const auto root = load(makeApp("open", &appInfo, nullptr));
    QSignalSpy opened(app(root), &App::openUrl);
    LogCapture log;
    const QUrl url(QStringLiteral("terrix-tallyform://open?itemId=abc&field:name=Jörg"));
    // Called by name through the meta-object, so the name openUrl and its single QUrl argument are
    // a contract that no compiler checks. invokeMethod() returns false if either stops matching.
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "openUrl", Q_ARG(QUrl, url)));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.first().first().toUrl(), url);
    // The query may carry personal data: the log gets the rest of the link.
    EXPECT_TRUE(log.contains("terrix-tallyform://open"));
    EXPECT_FALSE(log.contains(QStringLiteral("Jörg")));
}

} // namespace
