// Loads the built plugin the way an installed program does: from bin/qml.

#include "base/VelkitVersion.h"

#include "BuiltModulesEngine.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QTemporaryDir>
#include <memory>

namespace {

QObject* velkitOf(QQmlEngine& engine)
{
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport Terrix.Velkit 1.0\nQtObject { property var v: Velkit }", QUrl());
    std::unique_ptr<QObject> holder(component.create());
    if (!holder) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    return holder->property("v").value<QObject*>();
}

TEST(VelkitPlugin, MetadataNamesTheModule)
{
    QPluginLoader loader(kQmlDir + QStringLiteral("/Terrix/Velkit/libVelkitPlugin.so"));
    const QJsonObject metaData = loader.metaData();
    EXPECT_EQ(
        metaData.value(QStringLiteral("IID")).toString(), QStringLiteral("org.qt-project.Qt.QQmlExtensionInterface"));
    EXPECT_EQ(metaData.value(QStringLiteral("className")).toString(), QStringLiteral("VelkitPlugin"));
    EXPECT_EQ(metaData.value(QStringLiteral("uri")).toArray(), QJsonArray { QStringLiteral("Terrix.Velkit") });
    EXPECT_TRUE(metaData.value(QStringLiteral("MetaData")).toObject().isEmpty());
    EXPECT_FALSE(metaData.value(QStringLiteral("debug")).toBool());
}

TEST(VelkitPlugin, OneSingletonForEveryEngine)
{
    auto first = makeEngine();
    auto second = makeEngine();
    QObject* a = velkitOf(*first);
    QObject* b = velkitOf(*second);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->parent(), first.get());
    EXPECT_EQ(a->property("version").toString(), QString::fromLatin1(kVelkitVersion));
}

// The singleton belongs to the engine that made it; once that engine is gone
// a later engine must get a live object, never the deleted one.
TEST(VelkitPlugin, SingletonOutlivedByItsEngineIsReplaced)
{
    QPointer<QObject> old;
    auto later = makeEngine();
    {
        auto owner = makeEngine();
        old = velkitOf(*owner);
        ASSERT_FALSE(old.isNull());
        EXPECT_EQ(velkitOf(*later), old.data());
    }
    EXPECT_TRUE(old.isNull());

    auto fresh = makeEngine();
    QObject* replacement = velkitOf(*fresh);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->property("version").toString(), QString::fromLatin1(kVelkitVersion));
    EXPECT_EQ(replacement->parent(), fresh.get());
    later.reset(); // must not delete the replacement it never owned
    EXPECT_EQ(velkitOf(*fresh), replacement);
}

// Each engine that imports the module gets an image provider of its own.
TEST(VelkitPlugin, ImageProviderOnEveryEngine)
{
    auto first = makeEngine();
    auto second = makeEngine();
    ASSERT_NE(velkitOf(*first), nullptr);
    ASSERT_NE(velkitOf(*second), nullptr);
    QQmlImageProviderBase* a = first->imageProvider(QStringLiteral("imageobject"));
    QQmlImageProviderBase* b = second->imageProvider(QStringLiteral("imageobject"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->imageType(), QQmlImageProviderBase::Image);

    QQmlComponent component(first.get());
    component.setData("import QtQml 2.15\nimport Terrix.Velkit 1.0\n"
                      "QtObject { property ImageObject image: ImageObject {} property ExifInfo exif: ExifInfo {} }",
        QUrl());
    std::unique_ptr<QObject> holder(component.create());
    ASSERT_TRUE(holder) << component.errorString().toStdString();
    QObject* image = holder->property("image").value<QObject*>();
    ASSERT_NE(image, nullptr);
    QMetaObject::invokeMethod(image, "clear", Q_ARG(int, 3), Q_ARG(int, 2));
    const QString id = image->property("url").toUrl().path().mid(1);
    QSize size;
    EXPECT_EQ(static_cast<QQuickImageProvider*>(b)->requestImage(id, &size, QSize()).size(), QSize(3, 2));
    EXPECT_EQ(holder->property("exif").value<QObject*>()->property("isExifValid"), QVariant(false));
}

// A NetworkRequest on the engine, owned by the caller; its first one on a
// process brings up the network stack, which registers types of its own.
std::unique_ptr<QObject> networkRequestOn(QQmlEngine& engine)
{
    QQmlComponent component(&engine);
    component.setData("import Terrix.Velkit 1.0\nNetworkRequest {}", QUrl());
    std::unique_ptr<QObject> request(component.create());
    if (!request)
        ADD_FAILURE() << component.errorString().toStdString();
    else
        QQmlEngine::setObjectOwnership(request.get(), QQmlEngine::CppOwnership);
    return request;
}

// A script keeps the file part of a form as a value in an object of its own.
// The engine remembers for the whole process, by type id, which ids are not
// value types, and Qt hands the ids of an unloaded component's types to types
// registered later: the file part must keep working when the first
// filePart() comes after an engine whose component types were asked about has
// gone (the grouped binding on child has the engine ask about Child).
TEST(VelkitPlugin, FilePartIsAValueAfterAnEngineHasGone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& file : { std::make_pair("Child.qml", "QtObject { property int value }\n"),
             std::make_pair("Holder.qml", "QtObject { property Child child: Child {} }\n") }) {
        QFile qml(folder.filePath(QString::fromLatin1(file.first)));
        ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
        qml.write(QByteArray("import QtQml 2.15\n") + file.second);
    }
    {
        auto engine = makeEngine();
        ASSERT_TRUE(networkRequestOn(*engine));
        QQmlComponent component(engine.get());
        component.setData("import QtQml 2.15\nHolder { child.value: 1 }",
            QUrl::fromLocalFile(folder.filePath(QStringLiteral("Main.qml"))));
        std::unique_ptr<QObject> holder(component.create());
        ASSERT_TRUE(holder) << component.errorString().toStdString();
        EXPECT_EQ(holder->property("child").value<QObject*>()->property("value"), QVariant(1));
    }

    // No component of this engine takes one of the freed ids first.
    auto engine = makeEngine();
    std::unique_ptr<QObject> request = networkRequestOn(*engine);
    ASSERT_TRUE(request);
    engine->globalObject().setProperty(QStringLiteral("request"), engine->newQObject(request.get()));
    const QJSValue fileName = engine->evaluate(
        QStringLiteral("var form = {}; form.file = request.filePart('/tmp/report.csv'); form.file.fileName"));
    EXPECT_FALSE(fileName.isError()) << fileName.toString().toStdString();
    EXPECT_EQ(fileName.toString().toStdString(), "report.csv");
}

} // namespace

// The sub-modules travel in the plugin's resources too: an engine with
// ":/imports" first on its import path resolves them from there.
TEST(VelkitPlugin, SubModulesInResources)
{
    auto engine = makeEngine();
    ASSERT_NE(velkitOf(*engine), nullptr);

    QFile qmldir(QStringLiteral(":/imports/Terrix/Velkit/Controls/qmldir"));
    ASSERT_TRUE(qmldir.open(QIODevice::ReadOnly));
    EXPECT_EQ(qmldir.readAll(),
        QByteArray("module Terrix.Velkit.Controls\n\nCalloutRectangle 1.0 CalloutRectangle.qml\nFader 1.0 "
                   "Fader.qml\nImageButton 1.0 ImageButton.qml\n"));
    QFile dialogsQmldir(QStringLiteral(":/imports/Terrix/Velkit/Dialogs/qmldir"));
    ASSERT_TRUE(dialogsQmldir.open(QIODevice::ReadOnly));
    EXPECT_EQ(dialogsQmldir.readAll(),
        QByteArray(
            "module Terrix.Velkit.Dialogs\n\nImageCaptureDialog 1.0 ImageCaptureDialog.qml\nImageChooserDialog 1.0 "
            "ImageChooserDialog.qml\n"));
    for (const char* image : { "camera", "camera_auto_mode", "camera_camera_setting", "camera_flash_auto",
             "camera_flash_fill", "camera_flash_off", "camera_flash_redeye", "camera_white_balance_cloudy",
             "camera_white_balance_flourescent", "camera_white_balance_incandescent", "camera_white_balance_sunny",
             "close", "folder", "folder-arrow_up", "folder_open", "folder_open-arrow_up", "folder_open-picture",
             "folder-picture", "gear" }) {
        EXPECT_TRUE(
            QFile::exists(QStringLiteral(":/imports/Terrix/Velkit/Dialogs/images/%1.png").arg(QLatin1String(image))))
            << image;
    }
    QFile portalQmldir(QStringLiteral(":/imports/Terrix/Velkit/Portal/qmldir"));
    ASSERT_TRUE(portalQmldir.open(QIODevice::ReadOnly));
    EXPECT_EQ(portalQmldir.readAll(),
        QByteArray("module Terrix.Velkit.Portal\n\nPortal 1.0 Portal.qml\nPortalDialog 1.0 PortalDialog.qml\n"));
    for (const char* image : { "back", "gear", "security_lock", "security_unlock", "trash_bin" }) {
        EXPECT_TRUE(
            QFile::exists(QStringLiteral(":/imports/Terrix/Velkit/Portal/images/%1.png").arg(QLatin1String(image))))
            << image;
    }

    engine->addImportPath(QStringLiteral(":/imports"));
    QQmlComponent component(engine.get());
    component.setData("import QtQuick 2.5\nimport Terrix.Velkit.Controls 1.0\nimport Terrix.Velkit.Dialogs 1.0\n"
                      "import Terrix.Velkit.Portal 1.0\n"
                      "Item { property var button: ImageButton {} property var fader: Fader {}\n"
                      "  property var callout: CalloutRectangle {} property var chooser: ImageChooserDialog {}\n"
                      "  property var capture: ImageCaptureDialog {}\n"
                      "  property var portal: Portal { id: portal }\n"
                      "  property var portalDialog: PortalDialog { portal: portal } }",
        QUrl());
    std::unique_ptr<QObject> item(component.create());
    ASSERT_TRUE(item) << component.errorString().toStdString();
    QObject* button = item->property("button").value<QObject*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("width").toDouble(), 32);
    EXPECT_NE(item->property("fader").value<QObject*>(), nullptr);
    EXPECT_NE(item->property("callout").value<QObject*>(), nullptr);
    EXPECT_NE(item->property("chooser").value<QObject*>(), nullptr);
    EXPECT_NE(item->property("capture").value<QObject*>(), nullptr);
    EXPECT_NE(item->property("portal").value<QObject*>(), nullptr);
    EXPECT_NE(item->property("portalDialog").value<QObject*>(), nullptr);
}
