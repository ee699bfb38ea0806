// The dialogs sub-module (Terrix.Velkit.Dialogs) as an application's engine
// sees it: its two public dialogs, and the camera settings components that
// only the module's own files may use.

#include "BuiltModulesEngine.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>
#include <memory>

namespace {

// Critical messages of the process while a test runs.
QStringList g_critical;

void recordCritical(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg)
        g_critical << message;
}

TEST(DialogsModule, CameraComponentsAreNotTypesOutsideTheFolder)
{
    auto engine = makeEngine();
    for (const char* name : { "CameraProperties", "CameraPropertyChooser", "CameraPropertySection",
             "CameraPropertySlider", "CameraPropertyText", "CameraComboBox" }) {
        QQmlComponent component(engine.get());
        component.setData(QStringLiteral("import QtQuick 2.5\nimport Terrix.Velkit.Dialogs 1.0\n%1 {}")
                              .arg(QLatin1String(name))
                              .toUtf8(),
            QUrl());
        EXPECT_TRUE(component.isError()) << name;
        EXPECT_TRUE(component.errorString().contains(QStringLiteral("is not a type"))) << name;
    }
}

TEST(DialogsModule, CaptureDialogSizeFollowsItsParent)
{
    auto engine = makeEngine();
    QQmlComponent alone(engine.get());
    alone.setData("import Terrix.Velkit.Dialogs 1.0\nImageCaptureDialog {}", QUrl());
    std::unique_ptr<QObject> dialog(alone.create());
    ASSERT_TRUE(dialog) << alone.errorString().toStdString();
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Capture"));
    EXPECT_EQ(dialog->property("width").toInt(), 600);
    EXPECT_EQ(dialog->property("height").toInt(), 400);
    EXPECT_EQ(dialog->property("visible").toBool(), false);

    // The parent is that of the item whose file or component declares the
    // dialog.
    QQmlComponent inside(engine.get());
    inside.setData("import QtQuick 2.5\nimport Terrix.Velkit.Dialogs 1.0\n"
                   "Item { width: 1000; height: 500\n"
                   "  Component { id: page; Item { property var dialog: ImageCaptureDialog {} } }\n"
                   "  property var made: page.createObject(this) }",
        QUrl());
    std::unique_ptr<QObject> item(inside.create());
    ASSERT_TRUE(item) << inside.errorString().toStdString();
    QObject* made = item->property("made").value<QObject*>();
    ASSERT_NE(made, nullptr);
    QObject* inner = made->property("dialog").value<QObject*>();
    ASSERT_NE(inner, nullptr);
    EXPECT_DOUBLE_EQ(inner->property("width").toDouble(), 950);
    EXPECT_DOUBLE_EQ(inner->property("height").toDouble(), 475);
}

// The panel is made only by the capture dialog, always with its camera; on
// its own it says once that it has none.
TEST(DialogsModule, CameraPanelWithoutCameraSaysSoOnce)
{
    auto engine = makeEngine();
    QQmlComponent component(engine.get(), QUrl::fromLocalFile(kQmlDir + "/Terrix/Velkit/Dialogs/CameraProperties.qml"));
    g_critical.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordCritical);
    std::unique_ptr<QObject> panel(component.create());
    qInstallMessageHandler(previous);
    ASSERT_TRUE(panel) << component.errorString().toStdString();
    EXPECT_EQ(g_critical.count(), 1) << g_critical.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(g_critical.value(0).endsWith(QStringLiteral("No Camera"))) << g_critical.value(0).toStdString();
}

} // namespace
