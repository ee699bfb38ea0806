// The VelkitMultimedia singleton: the flash-mode question for cameras and
// other objects, and an instance that never outlives its engine.

#include "LogCapture.h"
#include "QmlObject.h"

#include <gtest/gtest.h>

#include <QCamera>
#include <QCameraExposure>

namespace {

// The instance property hands the singleton to C++, and ask passes a call on through QML. The
// objectName of the other object is the text that the warning is searched for.
const QByteArray kSingletonSource = R"(
import QtQml 2.15
import QtMultimedia 5.15
import Terrix.Velkit.Multimedia 1.0
QtObject {
    property var instance: VelkitMultimedia
    property Camera camera: Camera {}
    property QtObject other: QtObject { objectName: "notACamera" }
    function ask(object, mode) { return VelkitMultimedia.isCameraFlashModeSupported(object, mode) }
}
)";

class VelkitMultimediaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qml.object) << qml.errors.toStdString();
        ASSERT_TRUE(property("instance"));
        // The checks run from the outside in: the object, then its instance property, then the
        // class of the instance, as each one dereferences the one before.
        ASSERT_STREQ(property("instance")->metaObject()->className(), "VelkitMultimedia");
    }

    bool ask(const QVariant& object, int mode)
    {
        QVariant result;
        QMetaObject::invokeMethod(
            qml.object.get(), "ask", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, object), Q_ARG(QVariant, mode));
        return result.toBool();
    }

    // Gives null when the property holds no QObject, which SetUp relies on for its check of the
    // instance.
    QObject* property(const char* name) const { return qml.object->property(name).value<QObject*>(); }

    QmlObject qml { kSingletonSource };
};

TEST_F(VelkitMultimediaTest, NoObjectIsFalseAndSilent)
{
    LogCapture log;
    // Two ways to pass nothing are tried: a QVariant that holds a null object pointer, and one
    // that holds no value at all.
    EXPECT_FALSE(ask(QVariant::fromValue<QObject*>(nullptr), QCameraExposure::FlashOff));
    EXPECT_FALSE(ask(QVariant(), QCameraExposure::FlashAuto));
    EXPECT_TRUE(log.entries().isEmpty()) << log.text().toStdString();
}

TEST_F(VelkitMultimediaTest, OtherObjectIsFalseWithAWarning)
{
    LogCapture log;
    EXPECT_FALSE(ask(QVariant::fromValue(property("other")), QCameraExposure::FlashOff));
    ASSERT_EQ(log.entries().size(), 1) << log.text().toStdString();
    EXPECT_EQ(log.entries().first().type, QtWarningMsg);
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid camera parameter:")));
    EXPECT_TRUE(log.contains(QStringLiteral("notACamera")));
}

// The QML camera item is asked through the QCamera in its mediaObject, a
// QCamera directly: both give the camera's own answer, without a warning.
TEST_F(VelkitMultimediaTest, CamerasGiveTheirExposureAnswer)
{
    QObject* item = property("camera");
    ASSERT_TRUE(item);
    // The cast gives null if mediaObject is missing or no QCamera, and the assertion below then
    // ends the test before the camera is used.
    auto* itemCamera = qobject_cast<QCamera*>(item->property("mediaObject").value<QObject*>());
    ASSERT_TRUE(itemCamera);
    QCamera camera;
    // Capturing starts after both cameras exist, so messages from making them are not counted
    // against the question.
    LogCapture log;
    for (int mode : { int(QCameraExposure::FlashAuto), int(QCameraExposure::FlashOff), int(QCameraExposure::FlashOn),
             int(QCameraExposure::FlashTorch) }) {
        const auto flash = QCameraExposure::FlashModes(mode);
        EXPECT_EQ(ask(QVariant::fromValue(item), mode), itemCamera->exposure()->isFlashModeSupported(flash)) << mode;
        EXPECT_EQ(ask(QVariant::fromValue<QObject*>(&camera), mode), camera.exposure()->isFlashModeSupported(flash))
            << mode;
    }
    // QtMsgType numbers debug 0, warning 1, critical 2, fatal 3 and info 4, so only debug entries
    // pass; an info message would fail here too.
    for (const LogCapture::Entry& entry : log.entries())
        EXPECT_LT(entry.type, QtWarningMsg) << entry.text.toStdString();
}

TEST(VelkitMultimediaSingleton, TwoLiveEnginesShareOneInstance)
{
    // Both engines stay alive to the end of the test, so the two pointers compared below belong to
    // the same moment.
    QmlObject first(kSingletonSource);
    QmlObject second(kSingletonSource);
    ASSERT_TRUE(first.object && second.object);
    QObject* instance = first.object->property("instance").value<QObject*>();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance, second.object->property("instance").value<QObject*>());
}

// The instance belongs to the first engine; once that engine is gone a later
// one gets a new, live instance that answers.
TEST(VelkitMultimediaSingleton, LaterEngineGetsALiveInstance)
{
    {
        // The inner block destroys the first object and its engine before the second engine is
        // made.
        QmlObject first(kSingletonSource);
        ASSERT_TRUE(first.object) << first.errors.toStdString();
        ASSERT_TRUE(first.object->property("instance").value<QObject*>());
    }
    QmlObject second(kSingletonSource);
    ASSERT_TRUE(second.object) << second.errors.toStdString();
    QObject* instance = second.object->property("instance").value<QObject*>();
    ASSERT_TRUE(instance);
    // The parent shows the new owner: the instance is a child of the second engine and is deleted
    // with it.
    EXPECT_EQ(instance->parent(), second.engine.get());
    LogCapture log;
    QVariant result;
    QMetaObject::invokeMethod(second.object.get(), "ask", Q_RETURN_ARG(QVariant, result),
        Q_ARG(QVariant, QVariant::fromValue(second.object->property("other").value<QObject*>())),
        Q_ARG(QVariant, int(QCameraExposure::FlashOff)));
    EXPECT_FALSE(result.toBool());
    // The warning proves that the call reached the instance, because a false result would also
    // come from a call that never ran.
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid camera parameter:")));
}

} // namespace
