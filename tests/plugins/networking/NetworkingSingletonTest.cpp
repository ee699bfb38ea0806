// The Networking singleton outlives no engine but its owner: a request from an
// engine made after the first one is gone gets a live instance.

#include "QmlObject.h"

#include <gtest/gtest.h>

#include <QHostInfo>

namespace {

// Both properties are bindings evaluated while the object is created, so making the object is
// already a request to the singleton.
const QByteArray kSource = "import QtQml 2.15\n"
                           "import Terrix.Velkit.Networking 1.0\n"
                           "QtObject { property string host: Networking.hostName\n"
                           "           property string loopback: Networking.localHostAddress }\n";

TEST(NetworkingSingleton, LaterEngineGetsALiveInstance)
{
    {
        // The block ends the first engine before the second one starts; without it both would be
        // alive and the later request would not meet a vanished owner.
        QmlObject first(kSource);
        ASSERT_TRUE(first.object) << first.errors.toStdString();
        EXPECT_EQ(first.object->property("host").toString(), QHostInfo::localHostName());
    }
    QmlObject second(kSource);
    ASSERT_TRUE(second.object) << second.errors.toStdString();
    EXPECT_EQ(second.object->property("host").toString(), QHostInfo::localHostName());
    EXPECT_EQ(second.object->property("loopback").toString(), QStringLiteral("127.0.0.1"));
}

TEST(NetworkingSingleton, TwoLiveEnginesShareOneInstance)
{
    // This test needs the singleton object itself to compare addresses, so it uses its own source
    // instead of kSource, which only exposes strings.
    const QByteArray source = "import QtQml 2.15\n"
                              "import Terrix.Velkit.Networking 1.0\n"
                              "QtObject { property var instance: Networking }\n";
    QmlObject first(source);
    QmlObject second(source);
    ASSERT_TRUE(first.object && second.object);
    EXPECT_EQ(
        first.object->property("instance").value<QObject*>(), second.object->property("instance").value<QObject*>());
}

} // namespace
